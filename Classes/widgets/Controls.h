#pragma once

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "widgets/Style.h"

// The building blocks that recur across the screens.
namespace tamro {

class Modal;

// --- Buttons

// After each tap the button ignores taps for a second.
Button& onTapLocked(Button& button, std::function<void()> handler);
// The same, with the click sound.
Button& onClickLocked(Button& button, std::function<void()> handler);

// The "OK" near the foot of the screen that ends a scene played in the dark.
Button& addOkButton(Node& parent, int fontSize, std::function<void()> handler);

// The one button of a window, in the middle of its frame's lower edge.
void addCentredButton(Modal& window, std::string title, bool playSound, std::function<void()> handler);
// That button, reading "OK", with the click sound.
void addCentredOk(Modal& window, std::function<void()> handler);
// A window's two buttons, with the keys' texts: the right one calls `confirm`, and the left one closes the window.
void addConfirmButtons(Modal& window, std::function<void()> confirm, std::string_view confirmKey = "yes",
                       std::string_view cancelKey = "no");

// --- Prices

// A price on a plate with a coin. Gives the figure, which ends `figureEnd` from the plate's left edge.
Label& addCoinPrice(Node& parent, Vec2 position, int price, float figureEnd = 190);
// Flashes the price red and plays the error sound.
void refusePrice(Label& price);

// --- Windows

// A plain window on the running scene.
Modal& openWindow(int tag);
// The same, with a closable frame at the centre of the screen.
Modal& openWindow(int tag, Size size);
// Makes the button open the help window with the key's text.
Button& opensHelp(Button& button, std::string helpKey);
// The usual question mark that does so.
void addHelpButton(Node& parent, Vec2 position, std::string helpKey);

// --- Pieces

// Scales a label down as far as its present text needs.
void keepWithin(Label& label, float width);

Sprite& addLine(Node& parent, Vec2 position);
// The scrolling list of a window, named "scroll".
ListView& addList(Node& parent, Vec2 position, Size viewSize, float pageHeight);
// Turns once in two seconds.
Sprite& addSpinner(Node& parent, Vec2 position);
// A glint that shrinks, jumps to another random point of its parent, and starts again.
Sprite& addSparkle(Node& parent, float smallest = 0.2f, float largest = 0.7f);

// The four frames `prefix`0.png to `prefix`3.png, starting from a random one.
std::vector<FrameRef> framesFromRandomStart(std::string_view prefix);
// A random whole point inside a box of the size.
Vec2 randomPointIn(Size size);

} // namespace tamro

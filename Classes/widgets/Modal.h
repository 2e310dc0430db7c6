#pragma once

#include "engine/scene/NineSlice.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "widgets/Filter.h"

namespace tamro {

// The base of every window. It dims the screen, takes every touch that its content does not, pops its content in, and
// closes once: by its cross, by a tap outside its frame, or by `close`.
class Modal : public Filter {
public:
    using CallBackFunc = std::function<void()>;

    static Ref<Modal> create() { return make<Modal>(); }
    // The frame that windows and banners share.
    static Ref<NineSlice> createFrame(Size size);

    // Holds everything that the window shows.
    Layer& getChildLayer() const { return *_childLayer; }
    // Starts again with an empty content layer, unless the window is closing.
    void initLayer();

    // The callback runs while the window is still in the scene. Removing a window directly does not run it.
    virtual void setCloseCallback(CallBackFunc callback) { _closeCallback = std::move(callback); }
    virtual void close(bool runCallback);
    bool getCloseOkFlg() const { return _closeOkFlg; }

    // The frame and the cross; by default at the centre of the screen.
    virtual void createWindow(Size size, bool closable);
    void createWindow(Size size, Vec2 position, bool closable);
    // The shorter forms animate the cross and play the click.
    virtual void createWindow(Size size, Vec2 position, bool closable, bool animateCloseButton, bool playSound);

    // These are placed by the frame, so they come after `createWindow`.
    Label& setTitle(std::string title);
    void showTitleLine();
    Button& setRButton(std::string title, CallBackFunc callback, bool playSound);
    Button& setLButton(std::string title, CallBackFunc callback, bool playSound);
    void centeringRButton();
    Button* getRButton() const;
    void setCloseBtnVisible(bool visible);
    void setVisibleCloseBtn(bool visible) { setCloseBtnVisible(visible); }

    void setTapClose(bool tapClose) { _tapClose = tapClose; }
    void setCloseSE(bool closeSE) { _closeSE = closeSE; }
    void setEneableCloseAnimation(bool animate) { _eneableCloseAnimation = animate; }
    // For the frame of a later `createWindow`.
    void setWindowOpacity(int opacity) { _windowOpacity = opacity; }
    void setWindowColor(Color color) { _windowColor = color; }

protected:
    void init() override;
    void touchEnded(const Touch& touch) override;

    Menu& addCloseButton(std::string_view picture, Vec2 position, bool animate);
    // For a window that turns into another: its opener hears of the close now, and not again.
    void runCloseCallbackOnce();

private:
    Rect frameBox() const;
    Button& addButton(std::string_view picture, std::string title, CallBackFunc callback, bool playSound);

    Ref<Layer> _childLayer;
    CallBackFunc _closeCallback;
    bool _closeOkFlg = true;
    bool _tapClose = true;
    int _windowOpacity = 255;
    Color _windowColor{114, 165, 180};
    bool _closeSE = true;
    bool _eneableCloseAnimation = true;
};

} // namespace tamro

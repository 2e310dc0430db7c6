#pragma once

#include "engine/ui/ListView.h"

namespace engine {

class Label;

// Fetches a web page and shows its text, dark on white unless tinted otherwise, in a scrolling box.
class WebView : public Fluent<WebView, ListView> {
public:
    // `failureText` is shown when the page cannot be fetched.
    static Ref<WebView> create(Size size, std::string failureText);

    WebView(Size size, std::string failureText);

    void load(std::string url);
    const std::string& text() const;
    void setTextColor(Color color);

protected:
    void draw(DrawList& list, const Affine& toWorld) override;

private:
    void showText(std::string text);
    // A word of failure stands alone in the middle.
    void showFailure();

    std::string _failureText;
    Label* _label;
};

// What a reader sees of a page: its words, with a line break for each block.
std::string textOfHtml(std::string_view html);

} // namespace engine

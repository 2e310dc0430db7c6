/*
 * Turns fetched HTML into plain text and lays it out on a scrolling page. A successful response
 * passes through textOfHtml, which walks the markup from front to back, and on to showText; a
 * failed one leads to showFailure. Both set the label's text, alignment and anchor, then the
 * page's height, and place the label last, because its position depends on that height. The markup
 * helpers shorten the string_view they are given, so each one leaves the caller just past what it
 * has read.
 */
#include "engine/ui/WebView.h"

#include "engine/net/HttpClient.h"
#include "engine/render/DrawList.h"
#include "engine/text/Label.h"

#include <utf8cpp/utf8.h>

#include <array>
#include <charconv>
#include <span>

namespace engine {
namespace {

using namespace std::string_view_literals;

constexpr float kMargin = 20;
constexpr float kFontSize = 18;
constexpr Color kInk{50, 50, 50};

constexpr std::array kUnseenElements{"head"sv, "script"sv, "style"sv};
constexpr std::array kBlockElements{"br"sv, "p"sv,  "div"sv, "li"sv, "tr"sv, "hr"sv,
                                    "h1"sv, "h2"sv, "h3"sv,  "h4"sv, "h5"sv, "h6"sv};
constexpr std::array<std::pair<std::string_view, char>, 6> kEntities{
    {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}}};

bool isAmong(std::string_view name, std::span<const std::string_view> names)
{
    return std::ranges::find(names, name) != names.end();
}

// "p" for both <P class="a"> and </p>.
std::string elementName(std::string_view tag)
{
    std::string name;
    // A tag of nothing but "<" and "/" makes the search give npos, and substr throws for a start
    // past the end, so the start is capped at the tag's size.
    for (const char letter : tag.substr(std::min(tag.find_first_not_of("</"), tag.size()))) {
        if (!std::isalnum(static_cast<unsigned char>(letter)))
            break;
        name += static_cast<char>(std::tolower(letter));
    }
    return name;
}

// What "&name;" stands for; empty if it is not an entity.
std::string entityText(std::string_view name)
{
    for (const auto& [known, character] : kEntities) {
        if (name == known)
            return {character};
    }
    std::string text;
    if (name.starts_with('#')) {
        const bool hex = name.starts_with("#x");
        std::uint32_t code = 0;
        // A number with no digits, or too big for 32 bits, leaves the code at 0, which the range
        // test turns down along with control characters and surrogates. "&#x41;" reads "41" in
        // base 16 and gives "A".
        std::from_chars(name.data() + (hex ? 2 : 1), name.data() + name.size(), code, hex ? 16 : 10);
        if (code >= ' ' && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF))
            utf8::append(code, std::back_inserter(text));
    }
    return text;
}

// Takes everything up to and including `end` from the front of `text`.
std::string_view takeThrough(std::string_view& text, std::string_view end)
{
    const std::size_t found = text.find(end);
    // Without `end` the whole rest is taken, so a tag or comment that is never closed still ends
    // the caller's loop.
    const std::string_view taken = text.substr(0, found == std::string_view::npos ? found : found + end.size());
    text.remove_prefix(taken.size());
    return taken;
}

// Expects the opening tag to be taken already. Closing tags of other names are passed over, and if
// none matches, the rest of the page is dropped.
void skipElement(std::string_view& html, std::string_view name)
{
    do
        takeThrough(html, "</");
    while (!html.empty() && elementName(html) != name);
    takeThrough(html, ">");
}

void trimEnd(std::string& text, std::string_view characters)
{
    // If nothing else is left, the search gives npos, and adding 1 wraps it to 0, so the whole
    // text is erased.
    text.erase(text.find_last_not_of(characters) + 1);
}

// Adds no break at the start of the text and leaves at most one blank line: "a" followed by three
// breaks is still "a" and two line ends.
void breakLine(std::string& text)
{
    trimEnd(text, " ");
    if (!text.empty() && !text.ends_with("\n\n"))
        text += '\n';
}

void appendWords(std::string& text, std::string_view words)
{
    constexpr std::size_t kLongestEntity = 10;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::size_t length = words[i] == '&' ? words.substr(i, kLongestEntity).find(';') : std::string_view::npos;
        const std::string entity = length == std::string_view::npos ? "" : entityText(words.substr(i + 1, length - 1));
        if (!entity.empty()) {
            text += entity;
            // For "&amp;" the length is 4, which lands on the semicolon, and the loop's own step
            // moves past it. An unknown name is not skipped: its "&" is copied as it stands and
            // the rest follows as ordinary text.
            i += length;
        } else if (!std::isspace(static_cast<unsigned char>(words[i]))) {
            text += words[i];
        } else if (!text.empty() && text.back() != ' ' && text.back() != '\n') {
            text += ' ';
        }
    }
}

} // namespace

std::string textOfHtml(std::string_view html)
{
    std::string text;
    while (!html.empty()) {
        if (html.starts_with("<!--")) {
            takeThrough(html, "-->");
        } else if (html.starts_with('<')) {
            const std::string_view tag = takeThrough(html, ">");
            const std::string name = elementName(tag);
            if (isAmong(name, kUnseenElements) && !tag.starts_with("</"))
                skipElement(html, name);
            else if (isAmong(name, kBlockElements))
                breakLine(text);
        } else {
            const std::string_view words = html.substr(0, html.find('<'));
            html.remove_prefix(words.size());
            appendWords(text, words);
        }
    }
    trimEnd(text, " \n");
    return text;
}

Ref<WebView> WebView::create(Size size, std::string failureText)
{
    return make<WebView>(size, std::move(failureText));
}

WebView::WebView(Size size, std::string failureText) : Fluent(size, size.height), _failureText(std::move(failureText))
{
    _label = &page().add(Label::create("", kFontSize)).wrapped(width() - 2 * kMargin);
    _label->anchored(anchor::kTopLeft).tinted(kInk);
}

void WebView::load(std::string url)
{
    // The view may be gone by the time the answer arrives, so the callback holds it weakly and
    // does nothing if it cannot be locked.
    HttpClient::get().fetch({.url = std::move(url)}, [weak = weakTo(*this)](const HttpResponse& response) {
        if (const auto view = weak.lock(); view && response.succeeded)
            view->showText(textOfHtml(response.body));
        else if (view)
            view->showFailure();
    });
}

const std::string& WebView::text() const
{
    return _label->text();
}

void WebView::setTextColor(Color color)
{
    _label->setColor(color);
}

void WebView::showText(std::string text)
{
    _label->setText(std::move(text));
    _label->aligned(TextAlign::Left).anchored(anchor::kTopLeft);
    setPageHeight(_label->height() + 2 * kMargin);
    // The page's real height is read back because it is never lower than the view. With a view 400
    // high and a label of 100, 140 is asked for, the page stays at 400, and the label's top sits
    // at 380.
    _label->at(kMargin, page().height() - kMargin);
}

void WebView::showFailure()
{
    _label->setText(_failureText);
    _label->aligned(TextAlign::Centre).anchored(anchor::kCentre);
    // A page exactly as high as the view leaves a scrolling range of 0.
    setPageHeight(height());
    _label->at(page().size().centre());
}

void WebView::draw(DrawList& list, const Affine& toWorld)
{
    list.addRectangle(Rect::of(size()), toWorld, paint());
}

} // namespace engine

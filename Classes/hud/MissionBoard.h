#pragma once

#include "widgets/Modal.h"

namespace tamro {

// What the achievements and the daily missions share: a scrolling list with a row for each goal.
class MissionBoard : public Modal {
protected:
    struct Layout {
        std::string_view key; // of the title; with "_txt" of the introduction, and with "_3" of row 3
        const char* helpKey;
        float viewWidth;
        float pageHeight;
        float firstRow; // its centre, below the page's top
    };

    struct Progress {
        int reward;
        double percent;
        Ref<Label> count;
    };

    explicit MissionBoard(const Layout& layout) : _layout(layout) {}

    // The frame, the list with its introduction, and the help button.
    void createBoard();
    // A centred text above the rows.
    Label& addNote(Ref<Label> note, float down);
    // A picture for the room that the rows leave at the end of the page.
    void addEndPicture(std::string_view picture);
    // Takes the place of the row with that index, if there is one.
    Sprite& addRow(int index, std::string_view background, std::string_view icon);

    // A full bar becomes the button that calls `receive`.
    static void addProgress(Node& row, Progress progress, std::function<void()> receive);
    static void addCompletionStamp(Node& row);

private:
    Vec2 onPage(float down) const { return {_layout.viewWidth / 2, _layout.pageHeight - down}; }

    Layout _layout;
    Ref<Node> _page;
};

} // namespace tamro

#pragma once

#include "widgets/Modal.h"

namespace tamro {

// Asks for a rating of one to five stars, and takes one answer. The answer goes nowhere: it only ends the asking.
class Review final : public Modal {
public:
    static Ref<Review> create() { return make<Review>(); }

    void show();

private:
    void addStar(int index, Vec2 position);
    void rate(int rating);
    // Lights as many as the rating, and lets none be tapped again.
    void fixStars();

    int _rating = 0; // until the player answers
};

} // namespace tamro

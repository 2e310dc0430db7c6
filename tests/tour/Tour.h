#pragma once

#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "tests/player/Player.h"

#include <gtest/gtest.h>

namespace test {

struct Device {
    const char* name;
    engine::Size screen;
    int language;

    friend std::ostream& operator<<(std::ostream& out, const Device& device) { return out << device.name; }
};

// Each case plays its way to some screens and photographs them, once in each language on each shape of screen.
class Tour : public testing::TestWithParam<Device>, public Player {
protected:
    Tour() : Player(GetParam().screen, GetParam().language) {}

    // Writes screens/<device>/<name>.png, and checks what a program can: every character on screen has a glyph, no
    // text is cut off by the screen's edge, and no window's button crowds it.
    void shot(std::string_view name);

private:
    engine::OffscreenContext _context;
    engine::Renderer _renderer;
};

} // namespace test

#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Value;

// A shower of small pictures about its position. It starts when it comes on stage, and removes itself when the last
// particle has gone. A file that is missing or malformed is reported, and gives a shower of nothing.
//
// The file is a property list:
//     texture               a picture beside the file
//     count                 how many particles there are in all
//     duration              over how many seconds they are born; 0 for one burst
//     additive              whether they add light
//     gravityX, gravityY    in points per second squared
//     drag                  how quickly they lose speed, per second
//     fadeIn, fadeOut       as shares of a particle's life
//     colors                a list of "#rrggbb", of which each particle takes one
// These differ from particle to particle, by up to the value of the same key with "Variance" appended:
//     life                  in seconds
//     x, y                  where it is born
//     angle, speed          in degrees, 0 to the right and 90 up; in points per second
//     startSize, endSize    its width; without endSize it stays the same
//     rotation, spin        in degrees clockwise; in degrees per second
class Particles final : public Fluent<Particles, Node> {
public:
    static Ref<Particles> create(std::string_view file) { return make<Particles>(file); }

    explicit Particles(std::string_view file);

protected:
    void init() override { scheduleUpdate(); }
    void update(float seconds) override;
    void draw(DrawList& list, const Affine& toWorld) override;

private:
    class Reader;

    // All is settled at the start. Where a particle is follows from its age, whatever the frame rate.
    struct Particle {
        float birth = 0;
        float life = 0;
        Vec2 origin;
        Vec2 velocity;
        float startSize = 0;
        float endSize = 0;
        float rotation = 0;
        float spin = 0;
        Color color;
    };

    bool read(const Value& root, std::string_view file);
    Vec2 placeOf(const Particle& particle, float age) const;
    float fadeAt(float shareOfLife) const;

    TextureRef _texture;
    std::vector<Particle> _particles;
    Vec2 _gravity;
    float _drag = 0;
    float _fadeIn = 0;
    float _fadeOut = 0;
    bool _additive = false;
    float _time = 0;
    float _endTime = 0;
};

} // namespace engine

/*
 * Settles every particle at construction and afterwards only evaluates formulas. The constructor
 * loads the property list, and `read` rolls each particle through a Reader, which notes bad values
 * as it goes and is asked for its verdict at the end. `update` then advances the one clock, and
 * `draw` works out place, size and fading from each particle's age, so no state is carried from
 * frame to frame but the time.
 */
#include "engine/particles/Particles.h"

#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/core/Random.h"
#include "engine/render/DrawList.h"

#include <charconv>
#include <random>

namespace engine {
namespace {

constexpr int kMaxCount = 2000;
constexpr double kLargestNumber = 1e5;
// Below this the drag formula would divide by almost nothing, so placeOf leaves drag out.
constexpr float kNegligibleDrag = 0.01f;

} // namespace

// Reads a file's values, rolls those that vary, and remembers whether all made sense.
class Particles::Reader {
public:
    explicit Reader(const Value& root) : _root(root), _generator(Random::get().seed()) {}

    bool isSound() const { return _sound; }

    // A missing key is a sound 0. A value of another type, or one too large, also gives 0 but
    // marks the file as unsound.
    float number(std::string_view key)
    {
        const Value& value = _root[key];
        const bool isNumber = value.is<double>() || value.is<std::int64_t>();
        if (isNumber && std::abs(value.asDouble()) < kLargestNumber)
            return value.asFloat();
        _sound = _sound && value.isNull();
        return 0;
    }

    Particle roll(float birth)
    {
        const float life = varied("life");
        const Vec2 origin{varied("x"), varied("y")};
        // Angles in the file run anticlockwise and Affine turns clockwise, hence the minus: 90
        // becomes -90, which points up.
        const Affine heading = Affine::of({}, -varied("angle"), {1, 1});
        const Vec2 velocity = heading.apply({varied("speed"), 0});
        const float startSize = std::max(0.0f, varied("startSize"));
        const float endSize = _root["endSize"].isNull() ? startSize : std::max(0.0f, varied("endSize"));
        return {birth, life, origin, velocity, startSize, endSize, varied("rotation"), varied("spin"), color()};
    }

private:
    float varied(const std::string& key)
    {
        // A life of 2 with a lifeVariance of 0.5 gives between 1.5 and 2.5 seconds.
        return number(key) + number(key + "Variance") * std::uniform_real_distribution<float>(-1, 1)(_generator);
    }

    Color color()
    {
        const Value::List& colors = _root["colors"].asList();
        if (colors.empty())
            return kWhite;
        const std::string text = colors[_generator() % colors.size()].asString();
        const char* end = text.data() + text.size();
        unsigned rgb = 0;
        // All six digits must be read: "#12345g" stops short of the end. "#ff8000" gives 0xff8000,
        // which the shifts split into 255, 128 and 0.
        _sound = _sound && text.size() == 7 && text[0] == '#' && std::from_chars(&text[1], end, rgb, 16).ptr == end;
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb)};
    }

    const Value& _root;
    std::minstd_rand _generator;
    bool _sound = true;
};

Particles::Particles(std::string_view file)
{
    const Value root = loadPlist(file);
    if (root.isNull() || read(root, file))
        return;
    LOG_ASSERTION("the particle file {} is malformed", file);
    // `read` may have failed after adding particles. With none left, `draw` never touches a
    // missing texture, and an end time of 0 removes the node at its first update.
    _particles.clear();
    _endTime = 0;
}

bool Particles::read(const Value& root, std::string_view file)
{
    Reader reader(root);
    const int count = root["count"].asInt();
    if (count < 1 || count > kMaxCount || reader.number("life") <= 0 || !root["texture"].is<std::string>())
        return false;
    _texture = TextureCache::get().load(fileBeside(file, root["texture"].asString()));
    _gravity = {reader.number("gravityX"), reader.number("gravityY")};
    _drag = reader.number("drag");
    _fadeIn = reader.number("fadeIn");
    _fadeOut = reader.number("fadeOut");
    _additive = root["additive"].asBool();

    // With a duration of 2 and a count of 100, births are 0.02 seconds apart, the last at 1.98. A
    // duration of 0 puts them all at 0.
    const float interval = reader.number("duration") / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const Particle& particle = _particles.emplace_back(reader.roll(interval * static_cast<float>(i)));
        // Lives vary, so the last particle born need not be the last to go.
        _endTime = std::max(_endTime, particle.birth + particle.life);
    }
    return _texture && reader.isSound();
}

void Particles::update(float seconds)
{
    _time += seconds;
    if (_time >= _endTime)
        removeFromParent();
}

void Particles::draw(DrawList& list, const Affine& toWorld)
{
    for (const Particle& particle : _particles) {
        const float age = _time - particle.birth;
        // A variance can make a life zero or negative. Such a particle is skipped here too, so the
        // division below is by a positive number.
        if (age < 0 || age >= particle.life)
            continue;
        const float share = age / particle.life;
        const Size picture = _texture->size();
        const float scale = std::lerp(particle.startSize, particle.endSize, share) / picture.width;
        const Affine place =
            Affine::of(placeOf(particle, age), particle.rotation + particle.spin * age, {scale, scale});
        const auto faded = static_cast<std::uint8_t>(fadeAt(share) * static_cast<float>(opacity()));
        // Centred on the origin, so that the picture turns and grows about its middle.
        const Patch patch = Patch::over(Rect::of(picture), Rect::of(-picture.centre(), picture));
        list.addPatches(_texture, {&patch, 1}, toWorld * place, {particle.color, faded, isGrey(), _additive});
    }
}

Vec2 Particles::placeOf(const Particle& particle, float age) const
{
    if (_drag < kNegligibleDrag)
        return particle.origin + particle.velocity * age + _gravity * (age * age / 2);
    // With drag, the velocity decays towards the one at which drag balances gravity. `coasting`
    // approaches 1 / drag: at a drag of 2 and without gravity, a particle starting at 100 points
    // per second gets no further than 50 points.
    const Vec2 terminalVelocity = _gravity / _drag;
    const float coasting = (1 - std::exp(-_drag * age)) / _drag;
    return particle.origin + terminalVelocity * age + (particle.velocity - terminalVelocity) * coasting;
}

float Particles::fadeAt(float shareOfLife) const
{
    const float in = _fadeIn > 0 ? shareOfLife / _fadeIn : 1;
    const float out = _fadeOut > 0 ? (1 - shareOfLife) / _fadeOut : 1;
    // The lower ramp wins where both apply. With fadeIn 0.2 and fadeOut 0.25, a share of 0.1 gives
    // 0.5 and a share of 0.9 gives 0.4.
    return std::min({in, out, 1.0f});
}

} // namespace engine

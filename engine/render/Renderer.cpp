/*
 * Draws a finished list with OpenGL, either onto the window or into an image. Each pass first
 * fetches the textures, which may mean drawing other lists into images, then trims and joins the
 * quads, uploads them and issues one call per joined draw. The vertex array and both buffers stay
 * bound from construction on, and the later methods count on that. Nested lists share the trimmer,
 * the joiner and the buffers, so they must be finished before the outer list fills these.
 */
#include "engine/render/Renderer.h"

#include "engine/render/DrawList.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/Joiner.h"
#include "engine/render/Trimmer.h"

#include <bit>
#include <cstddef>

namespace engine {
namespace {

using Batch = DrawList::Batch;

// `projection` holds the scale in xy and the shift in zw. With `flat`, a triangle takes the colour
// of its last corner, here corner 2 or 3 of the quad, so the two halves match only if those
// corners agree.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texturePosition;
layout(location = 2) in vec4 vertexColor;
uniform vec4 projection;
out vec2 uv;
flat out vec4 color;
void main() {
    gl_Position = vec4(position * projection.xy + projection.zw, 0.0, 1.0);
    uv = texturePosition;
    color = vertexColor;
})";

constexpr const char* kPlainShader = R"(
flat in vec4 color;
out vec4 result;
void main() { result = color; })";

constexpr const char* kPictureShader = R"(
uniform sampler2D picture;
in vec2 uv;
flat in vec4 color;
out vec4 result;
void main() { result = texture(picture, uv) * color; })";

// The weights add up to 1, so white stays white. The alpha is kept apart from the sum, and the
// grey is tinted like any picture.
constexpr const char* kGreyShader = R"(
uniform sampler2D picture;
in vec2 uv;
flat in vec4 color;
out vec4 result;
void main() {
    vec4 texel = texture(picture, uv);
    result = vec4(vec3(dot(texel.rgb, vec3(0.2126, 0.7152, 0.0722))), texel.a) * color;
})";

// Discarded texels leave the stencil untouched, so a mask has the shape of its picture rather than
// of its quads. The colour does not matter, as `applyMask` turns colour writes off.
constexpr const char* kMaskShader = R"(
uniform sampler2D picture;
in vec2 uv;
out vec4 result;
void main() {
    if (texture(picture, uv).a <= 0.0)
        discard;
    result = vec4(0.0);
})";

// Two triangles that share the diagonal from corner 0 to corner 2.
constexpr std::array<GLuint, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

// Software GL sets up everything that it is given before its other threads rasterise any of it. A frame flushed once
// its first third is drawn is rasterised in two parts, and the first while the rest is being set up.
constexpr std::size_t kShareDrawnBeforeFlush = 3;

// Where in the bound framebuffer a list is drawn.
struct Target {
    int x = 0;
    int y = 0;
    bool topRowFirst = false; // as an image wants it; GL counts rows from the bottom
    float backdropAlpha = 1;
};

// GL takes offsets into a buffer as pointers.
const void* bufferOffset(std::size_t bytes)
{
    return std::bit_cast<const void*>(bytes);
}

void describeAttribute(GLuint location, GLint components, GLenum type, std::size_t offset)
{
    // Records the attribute in the bound vertex array, reading from the bound array buffer, so
    // both must be bound before. Normalising turns colour bytes of 0 to 255 into 0 to 1 and does
    // nothing to floats.
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, type, GL_TRUE, sizeof(DrawList::Vertex), bufferOffset(offset));
}

void attachStorage(GLuint renderbuffer, GLenum attachment, GLenum format, PixelSize size)
{
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, format, size.width, size.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
}

void clipTo(const Rect& clip, const DrawList& list, const Target& target)
{
    // Edges are rounded, not widths, so two clips that meet at one point meet at one pixel too. At
    // 1.5 pixels per point, edges at 1 and 4 become 2 and 6, a width of 4.
    const auto pixel = [&list](float points) { return static_cast<int>(std::lround(points * list.pixelsPerPoint())); };
    const int left = pixel(clip.x - list.visible().x);
    const int right = pixel(clip.right() - list.visible().x);
    const int bottom = pixel(clip.y - list.visible().y);
    const int top = pixel(clip.top() - list.visible().y);
    // With the top row first, the clip is mirrored: in a height of 100, a clip from 10 to 30
    // starts at row 100 - 30 = 70.
    const int firstRow = target.topRowFirst ? list.pixelSize().height - top : bottom;
    gl::setEnabled(GL_SCISSOR_TEST, clip != list.visible());
    glScissor(target.x + left, target.y + firstRow, right - left, top - bottom);
}

} // namespace

class Renderer::Backend {
public:
    Backend();

    GpuTextures textures;

    void drawOnWindow(const DrawList& list, const Target& target);
    Image drawOnImage(const DrawList& list, float backdropAlpha);

private:
    void fetchTextures(const DrawList& list);
    void fetchTextures(std::span<const Batch> batches);
    void drawList(const DrawList& list, const Target& target);
    void project(const DrawList& list, const Target& target);
    void uploadQuads(std::span<const DrawList::Quad> quads);
    void applyMask(std::span<const Batch> mask);
    void drawBatch(const Batch& batch, Trimmer::Range quads, const gl::Program& pictureProgram);
    void warmUpNextVariant();

    gl::Program _plain{kVertexShader, kPlainShader};
    gl::Program _picture{kVertexShader, kPictureShader};
    gl::Program _grey{kVertexShader, kGreyShader};
    gl::Program _mask{kVertexShader, kMaskShader};
    gl::VertexArray _layout;
    gl::Buffer _vertices;
    gl::Buffer _indices;
    // How many quads the index buffer covers. It only grows.
    std::size_t _indexedQuads = 0;
    Trimmer _trimmer;
    Joiner _joiner;
    std::size_t _warmVariants = 0;
};

Renderer::Backend::Backend()
{
    glBindVertexArray(_layout);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    describeAttribute(0, 2, GL_FLOAT, offsetof(DrawList::Vertex, position));
    describeAttribute(1, 2, GL_FLOAT, offsetof(DrawList::Vertex, texture));
    describeAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(DrawList::Vertex, color));
    // Colours are expected to be premultiplied, so the source is added as it is. Straight colours
    // would come out too bright at soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
}

void Renderer::Backend::drawOnWindow(const DrawList& list, const Target& target)
{
    fetchTextures(list);
    drawList(list, target);
    warmUpNextVariant();
}

Image Renderer::Backend::drawOnImage(const DrawList& list, float backdropAlpha)
{
    // Must come before the framebuffer is bound: a nested drawing goes through this method too and
    // leaves framebuffer 0 bound.
    fetchTextures(list);
    Image image(list.pixelSize());
    const gl::Framebuffer framebuffer;
    const gl::Renderbuffer colors;
    const gl::Renderbuffer stencil;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    attachStorage(colors, GL_COLOR_ATTACHMENT0, GL_RGBA8, image.size());
    attachStorage(stencil, GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, image.size());
    drawList(list, {.topRowFirst = true, .backdropAlpha = backdropAlpha});
    // GL reads the bottom row first, but the projection was flipped, so the first row read is the
    // image's top one. Four bytes a pixel also fit GL's default row alignment, so the rows land
    // without gaps.
    glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

// Done before any drawing: an upload in the middle of a frame would stall it, and all files decode side by side.
void Renderer::Backend::fetchTextures(const DrawList& list)
{
    textures.tidy();
    for (const auto& mask : list.masks())
        fetchTextures(mask);
    fetchTextures(list.batches());
}

void Renderer::Backend::fetchTextures(std::span<const Batch> batches)
{
    for (const Batch& batch : batches) {
        if (!batch.texture || textures.has(batch.texture))
            continue;
        // A texture made from a list is drawn here, on a transparent backdrop, and kept like any
        // other. Such a list may use further drawn textures, which the recursion handles before it
        // draws.
        if (const auto* drawing = batch.texture->source<Texture::Drawing>())
            textures.put(batch.texture, drawOnImage(**drawing, 0));
        else
            textures.prepare(batch.texture);
    }
    // A second pass, so that each missing texture of the span has been asked for before the first
    // one is fetched.
    for (const Batch& batch : batches) {
        if (batch.texture)
            textures.fetch(batch.texture);
    }
}

void Renderer::Backend::drawList(const DrawList& list, const Target& target)
{
    project(list, target);
    _trimmer.trim(
        list, [this](const Batch& batch) { return batch.texture ? &textures.fetch(batch.texture).coverage : nullptr; });
    _joiner.join(list, _trimmer);
    uploadQuads(_joiner.quads());
    // `glClear` obeys the scissor, and the last list may have left one set. The clear covers the
    // whole surface, so the area around a centred list turns black as well.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glClearColor(0, 0, 0, target.backdropAlpha);
    glClear(GL_COLOR_BUFFER_BIT);

    Rect clip = list.visible();
    int mask = 0;
    // Of 90 quads, 30 are to come before the flush. Draws of 20 and 15 leave 10 after the first,
    // and the second reaches them and flushes. The count is then 0, so it happens once. With fewer
    // than 3 quads it starts at 0 and never happens.
    std::size_t quadsToFlush = _joiner.quads().size() / kShareDrawnBeforeFlush;
    for (const Joiner::Draw& draw : _joiner.draws()) {
        const Batch& batch = list.batches()[draw.batch];
        if (batch.state.mask != mask) {
            mask = batch.state.mask;
            // The mask applies to the whole visible area, so the clip is lifted before the stencil
            // is cleared and drawn. The batch's own clip is set again just below.
            clipTo(clip = list.visible(), list, target);
            applyMask(list.masks()[static_cast<std::size_t>(mask)]);
        }
        if (batch.state.clip != clip)
            clipTo(clip = batch.state.clip, list, target);
        drawBatch(batch, draw.quads, batch.grey ? _grey : _picture);
        if (quadsToFlush > 0 && draw.quads.quadCount >= quadsToFlush)
            glFlush();
        quadsToFlush -= std::min(quadsToFlush, draw.quads.quadCount);
    }
}

void Renderer::Backend::project(const DrawList& list, const Target& target)
{
    const PixelSize size = list.pixelSize();
    // Maps the visible area to GL's range of -1 to 1. For 100 points from 0 at 2 pixels each, the
    // width is 200 and the scale 4 / 200 = 0.02, so 0 goes to -1 and 100 to 1.
    const Vec2 scale{2 * list.pixelsPerPoint() / static_cast<float>(size.width),
                     2 * list.pixelsPerPoint() / static_cast<float>(size.height)};
    const Vec2 shift{-1 - list.visible().x * scale.x, -1 - list.visible().y * scale.y};
    const float flip = target.topRowFirst ? -1 : 1;
    glViewport(target.x, target.y, size.width, size.height);
    // Uniforms belong to a program, so each of the four needs its own copy for this list.
    for (const gl::Program* program : {&_plain, &_picture, &_grey, &_mask}) {
        glUseProgram(*program);
        glUniform4f(glGetUniformLocation(*program, "projection"), scale.x, scale.y * flip, shift.x, shift.y * flip);
    }
}

void Renderer::Backend::uploadQuads(std::span<const DrawList::Quad> quads)
{
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size_bytes()), quads.data(), GL_STREAM_DRAW);
    if (quads.size() <= _indexedQuads)
        return;

    // The indices are the same for any frame, so they are rewritten only when there are more quads
    // than before. Rounding up to a power of two makes that rare: 5 quads reserve 8, which is 48
    // indices. Quad 1 gets 4, 5, 6, 4, 6, 7.
    _indexedQuads = std::bit_ceil(quads.size());
    std::vector<GLuint> indices;
    for (GLuint quad = 0; quad < _indexedQuads; ++quad) {
        for (const GLuint corner : kQuadIndices)
            indices.push_back(quad * 4 + corner);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(indices).size_bytes()), indices.data(),
                 GL_STATIC_DRAW);
}

void Renderer::Backend::applyMask(std::span<const Batch> mask)
{
    // An empty mask turns the test off, so the batches that follow are drawn everywhere.
    gl::setEnabled(GL_STENCIL_TEST, !mask.empty());
    if (mask.empty())
        return;
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); // they share their memory, so clearing both is quicker
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // These ranges index the list's own quads. That works because `Joiner` copies the quads in
    // place for a frame with masks.
    for (const Batch& batch : mask)
        drawBatch(batch, {batch.firstQuad, batch.quadCount}, _mask);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The mask's pixels now hold 1 and the rest 0, so what follows is drawn only outside the mask.
    // The stencil is no longer written, and the same mask serves until the next change.
    glStencilFunc(GL_EQUAL, 0, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void Renderer::Backend::drawBatch(const Batch& batch, Trimmer::Range quads, const gl::Program& pictureProgram)
{
    bool opaque = batch.opaqueColors;
    if (batch.texture) {
        const GpuTexture& texture = textures.fetch(batch.texture);
        if (texture.levels.empty())
            return;
        // Blending is skipped only if neither the colours nor any part of the texture lets the
        // background through.
        opaque = opaque && texture.coverage.of(Rect::of(batch.texture->size())) == Coverage::Kind::Opaque;
        glBindTexture(GL_TEXTURE_2D, texture.levels[static_cast<std::size_t>(batch.level)]);
    }
    glUseProgram(batch.texture ? pictureProgram : _plain);
    gl::setEnabled(GL_BLEND, !opaque);
    const std::size_t endQuad = quads.firstQuad + quads.quadCount;
    // The range {2, 3} uses vertices 8 to 19 and 18 indices, starting at byte 2 * 24 = 48. The
    // last vertex is inclusive, so the range must not be empty.
    glDrawRangeElements(GL_TRIANGLES, static_cast<GLuint>(quads.firstQuad * 4), static_cast<GLuint>(endQuad * 4 - 1),
                        static_cast<GLsizei>(quads.quadCount * kQuadIndices.size()), GL_UNSIGNED_INT,
                        bufferOffset(quads.firstQuad * sizeof kQuadIndices));
}

// A driver compiles a shader when it first draws with it, and again for each blending and shape of texture. That takes
// several frames' time, so it is got over with at the start, one variant in each frame, by drawing nothing.
void Renderer::Backend::warmUpNextVariant()
{
    // What counts is which sides are powers of two.
    constexpr std::array<PixelSize, 4> kShapes{{{3, 3}, {4, 4}, {3, 4}, {4, 3}}};
    const std::array<std::pair<const gl::Program&, bool>, 5> programs{
        {{_picture, true}, {_picture, false}, {_plain, true}, {_plain, false}, {_grey, true}}};
    if (_warmVariants == kShapes.size() * programs.size())
        return;

    // Goes through the five programs for one shape, then takes the next shape. Step 7 gives
    // program 7 % 5 = 2 and shape 7 / 5 = 1, and after 20 window frames nothing is left to do.
    const auto& [program, blends] = programs[_warmVariants % programs.size()];
    const gl::Texture texture = upload(Image(kShapes[_warmVariants++ / programs.size()]));
    glUseProgram(program);
    gl::setEnabled(GL_BLEND, blends);
    // Overwrites the vertices of the frame, which is why this runs after the list has been drawn.
    uploadQuads(std::array<DrawList::Quad, 1>{});
    glDrawElements(GL_TRIANGLES, kQuadIndices.size(), GL_UNSIGNED_INT, nullptr);
}

Renderer::Renderer() : _backend(std::make_unique<Backend>()) {}

// Defined here because the `unique_ptr` needs the complete `Backend` to delete it.
Renderer::~Renderer() = default;

void Renderer::draw(const DrawList& list, PixelSize surface)
{
    const PixelSize size = list.pixelSize();
    // A list of 60 pixels on a surface of 100 starts at 20. One that is larger than the surface
    // gets a negative offset and is cut on both sides.
    _backend->drawOnWindow(list, {(surface.width - size.width) / 2, (surface.height - size.height) / 2});
}

Image Renderer::capture(const DrawList& list)
{
    return _backend->drawOnImage(list, 1);
}

void Renderer::prepare(const TextureRef& texture)
{
    _backend->textures.prepare(texture);
}

void Renderer::finish()
{
    glFinish();
}

} // namespace engine

/*
 * Wraps OpenGL ES 3 objects in classes that create them in the constructor and delete them in the
 * destructor. Shader and framebuffer failures are thrown as runtime errors, with the driver's log
 * for shaders. The methods work through OpenGL's global bindings and mostly leave them changed, so
 * a caller binds what it needs before drawing instead of counting on an earlier state.
 */
#include "platform/render/gl.hpp"

#include <array>
#include <stdexcept>
#include <string>

namespace hw::gl {
namespace {

void attachShader(GLuint program, GLenum kind, std::string_view body) {
    // The version line has to come first in a shader, so it is put in front here and the bodies
    // must not bring their own.
    const std::string source = "#version 300 es\nprecision highp float;\n" + std::string(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);

    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    std::array<char, 1024> message{};
    glGetShaderInfoLog(shader, message.size(), nullptr, message.data());
    glAttachShader(program, shader);
    // An attached shader is only marked for deletion and lives on until the program lets go of it,
    // so nobody has to keep its name.
    glDeleteShader(shader);
    if (!compiled) throw std::runtime_error(std::string("a shader does not compile: ") + message.data());
}

}  // namespace

Program::Program(std::string_view vertexSource, std::string_view fragmentSource) {
    id_ = glCreateProgram();
    attachShader(id_, GL_VERTEX_SHADER, vertexSource);
    attachShader(id_, GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(id_);

    GLint linked = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &linked);
    if (linked) return;
    std::array<char, 1024> message{};
    glGetProgramInfoLog(id_, message.size(), nullptr, message.data());
    throw std::runtime_error(std::string("shaders do not link: ") + message.data());
}

Program::~Program() {
    glDeleteProgram(id_);
}

// The location is looked up anew at each call. A name that the linked program does not use yields
// -1, which glUniform ignores, so a misspelt uniform has no effect and raises no error. The other
// setters behave alike.
void Program::set(const char* uniform, int value) const {
    glUniform1i(glGetUniformLocation(id_, uniform), value);
}

void Program::set(const char* uniform, float value) const {
    glUniform1f(glGetUniformLocation(id_, uniform), value);
}

void Program::set(const char* uniform, glm::vec2 value) const {
    glUniform2fv(glGetUniformLocation(id_, uniform), 1, &value.x);
}

void Program::set(const char* uniform, glm::vec3 value) const {
    glUniform3fv(glGetUniformLocation(id_, uniform), 1, &value.x);
}

void Program::set(const char* uniform, glm::vec4 value) const {
    glUniform4fv(glGetUniformLocation(id_, uniform), 1, &value.x);
}

void Program::set(const char* uniform, const glm::mat4& value) const {
    glUniformMatrix4fv(glGetUniformLocation(id_, uniform), 1, GL_FALSE, &value[0].x);
}

VertexArray::VertexArray(std::size_t stride, std::initializer_list<Attribute> attributes) : stride_(stride) {
    glGenVertexArrays(1, &id_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(id_);
    // glVertexAttribPointer records the buffer bound at that moment in the vertex array, so both
    // must be bound before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    GLuint location = 0;
    for (const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(location);
        // Any type but GL_FLOAT is normalized: an unsigned byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(location++, attribute.count, attribute.type, attribute.type != GL_FLOAT,
                              static_cast<GLsizei>(stride), reinterpret_cast<const void*>(attribute.offset));
    }
    // Unbinding keeps later attribute calls from changing this layout by accident.
    glBindVertexArray(0);
}

VertexArray::~VertexArray() {
    glDeleteVertexArrays(1, &id_);
    glDeleteBuffers(1, &buffer_);
}

// Replaces the whole storage, so the size may differ each time; 3 vertices with a stride of 32
// take 96 bytes. The array buffer binding is not part of a vertex array, which is why id_ need not
// be bound here.
void VertexArray::upload(const void* vertices, std::size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * stride_), vertices, GL_STREAM_DRAW);
}

void VertexArray::drawTriangles(std::size_t first, std::size_t count) const {
    glBindVertexArray(id_);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
}

Texture::Texture() {
    glGenTextures(1, &id_);
    bind();
    // The default minifying filter expects mipmaps. As none are made, the texture would be
    // incomplete and could not be sampled without this line.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

Texture::~Texture() {
    glDeleteTextures(1, &id_);
}

void Texture::upload(int width, int height, const void* rgba) {
    bind();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// Needs an earlier upload to have set the size, and the part must lie inside it.
void Texture::uploadPart(int x, int y, int width, int height, const void* rgba) {
    bind();
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// The unit stays active afterwards, so later texture calls act on it until another bind.
void Texture::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id_);
}

Framebuffer::Framebuffer(glm::ivec2 size, int samples, bool withDepth) : size_(size), samples_(samples) {
    glGenFramebuffers(1, &id_);
    bind();
    // With several samples the colour lives in a renderbuffer and color_ stays a texture without a
    // picture, so color() is of use only with one sample.
    if (samples > 1) {
        attachStorage(colorSamples_, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    } else {
        color_.upload(size.x, size.y, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.id(), 0);
    }
    if (withDepth) attachStorage(depth_, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("OpenGL cannot draw a picture of this size");
    }
}

Framebuffer::~Framebuffer() {
    // Names that were never generated are still 0, which OpenGL skips when deleting.
    glDeleteFramebuffers(1, &id_);
    glDeleteRenderbuffers(1, &colorSamples_);
    glDeleteRenderbuffers(1, &depth_);
}

void Framebuffer::attachStorage(GLuint& renderbuffer, GLenum format, GLenum attachment) {
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // Colour and depth must have the same number of samples or the framebuffer is incomplete. Both
    // get it here, where 0 asks for ordinary storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_ > 1 ? samples_ : 0, format, size_.x, size_.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
}

void Framebuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, id_);
    glViewport(0, 0, size_.x, size_.y);
}

// Samples are resolved on the way. ES 3 then demands equal rectangles on both sides, so with more
// than one sample the corner has to stay at 0. Afterwards reading and drawing are bound to two
// different framebuffers, and the viewport is as it was.
void Framebuffer::copyTo(GLuint framebuffer, glm::ivec2 corner) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, id_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, size_.x, size_.y, corner.x, corner.y, corner.x + size_.x, corner.y + size_.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace hw::gl

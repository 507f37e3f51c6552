#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <glm/glm.hpp>
#include <initializer_list>
#include <span>
#include <string_view>

/// Owners of OpenGL objects. All of them need the context to be current, also when they are destroyed.
namespace hw::gl {

/// Base of the owners: holds the object's name and forbids copies.
class Handle {
public:
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    GLuint id() const { return id_; }

protected:
    ~Handle() = default;
    GLuint id_ = 0;
};

/// A linked pair of shaders. The sources come without the version and precision lines.
class Program : public Handle {
public:
    Program(std::string_view vertexSource, std::string_view fragmentSource);
    ~Program();

    void use() const { glUseProgram(id_); }
    /// The setters address the program in use.
    void set(const char* uniform, int value) const;
    void set(const char* uniform, float value) const;
    void set(const char* uniform, glm::vec2 value) const;
    void set(const char* uniform, glm::vec3 value) const;
    void set(const char* uniform, glm::vec4 value) const;
    void set(const char* uniform, const glm::mat4& value) const;
};

/// One input of a vertex shader; its location is its place in the list. Bytes are read as 0 to 1.
struct Attribute {
    int count;
    GLenum type;
    std::size_t offset;
};

/// A vertex buffer together with its layout.
class VertexArray : public Handle {
public:
    VertexArray(std::size_t stride, std::initializer_list<Attribute> attributes);
    ~VertexArray();

    void upload(const void* vertices, std::size_t count);
    void drawTriangles(std::size_t first, std::size_t count) const;

private:
    GLuint buffer_ = 0;
    std::size_t stride_;
};

/// An RGBA texture with linear filtering, clamped at its edges.
class Texture : public Handle {
public:
    Texture();
    ~Texture();

    /// Replaces the whole picture; null `rgba` leaves it undefined.
    void upload(int width, int height, const void* rgba);
    void uploadPart(int x, int y, int width, int height, const void* rgba);
    void bind(int unit = 0) const;
};

/// Something to draw into. With one sample its colour is a texture; with more it has to be copied to be read.
class Framebuffer : public Handle {
public:
    Framebuffer(glm::ivec2 size, int samples, bool withDepth);
    ~Framebuffer();

    /// Binds it and sets the viewport.
    void bind() const;
    /// Copies the colour into another framebuffer of the same size; 0 is the window.
    void copyTo(GLuint framebuffer, glm::ivec2 corner = glm::ivec2{0}) const;

    glm::ivec2 size() const { return size_; }
    int samples() const { return samples_; }
    const Texture& color() const { return color_; }

private:
    void attachStorage(GLuint& renderbuffer, GLenum format, GLenum attachment);

    glm::ivec2 size_;
    int samples_;
    Texture color_;
    GLuint colorSamples_ = 0;
    GLuint depth_ = 0;
};

}  // namespace hw::gl

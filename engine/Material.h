#pragma once
// A material: a name and the float properties its shader reads. The drawing
// backend knows one of them: "_Progress" (0..1) fills an interface image from the
// bottom, as a liquid gauge.
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Material {
public:
    static constexpr const char* PROGRESS = "_Progress";

    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    void SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
    // 0 when the material has no such property.
    float GetFloat(std::string_view property) const {
        auto it = floats_.find(property);
        return it == floats_.end() ? 0.0f : it->second;
    }
    bool HasProperty(std::string_view property) const { return floats_.find(property) != floats_.end(); }

private:
    std::string name_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine

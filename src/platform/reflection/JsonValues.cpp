/*
 * Turns plain field values into JSON and back through two overload sets, one reading and one
 * writing, which share a few local helpers. Floating-point values pass through ReadReal and
 * WriteReal, whether they stand alone or sit inside a vector, rotation, colour array or curve, so
 * the strings for non-finite numbers are handled in one place. Composite readers gather their
 * parts in locals and assign the result at the end, which keeps the caller's value intact after a
 * failure. Errors are built from the inside out, with outer readers either putting a member name
 * or key index in front or replacing the text with the whole expected shape.
 */
#include "platform/reflection/JsonValues.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "platform/math/Quaternion.h"

namespace Engine::Reflection {
namespace {

// How far a stored quaternion's squared length may be from 1 and still count as unit length: a few
// float steps, as rounding in the rotation maths leaves them.
constexpr float UnitQuaternionTolerance = 1e-5f;

// T is float or double here. The three special strings must match exactly, case included; other
// text, even "1.5", is refused.
template <class T> bool ReadReal(const Json& json, T& out, std::string& outError) {
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == "Infinity")
            out = std::numeric_limits<T>::infinity();
        else if (text == "-Infinity")
            out = -std::numeric_limits<T>::infinity();
        else if (text == "NaN")
            out = std::numeric_limits<T>::quiet_NaN();
        else {
            outError = "expected a number";
            return false;
        }
        return true;
    }
    double value;
    if (!TryGetDouble(json, value)) {
        outError = "expected a number";
        return false;
    }
    // The check comes before the cast because converting a double beyond float's range is
    // undefined behaviour. For a float, 1e39 is refused since the largest float is about 3.4e38.
    if (std::fabs(value) > std::numeric_limits<T>::max()) {
        outError = "the number is out of range";
        return false;
    }
    out = static_cast<T>(value);
    return true;
}

// The strings produced here are exactly those ReadReal accepts, so change both together. Only a
// float goes through ShortestDouble; widened directly, 0.1f would become the double
// 0.10000000149011612.
template <class T> Json WriteReal(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if constexpr (std::is_same_v<T, float>)
        return ShortestDouble(value);
    else
        return value;
}

// count must not exceed 4, the size of the local buffer. The copy to out happens after the last
// element has been read, so a bad third number does not leave the first two changed.
bool ReadFloats(const Json& json, float* out, std::size_t count, std::string& outError) {
    if (!json.is_array() || json.size() != count) {
        outError = "expected an array of " + std::to_string(count) + " numbers";
        return false;
    }
    float values[4];
    for (std::size_t i = 0; i < count; ++i)
        if (!ReadReal(json[i], values[i], outError)) {
            // Replaces the element's own message, because the caller needs to know the shape of
            // the whole array.
            outError = "expected an array of " + std::to_string(count) + " numbers";
            return false;
        }
    std::copy(values, values + count, out);
    return true;
}

Json WriteFloats(const float* values, std::size_t count) {
    Json list = Json::array();
    for (std::size_t i = 0; i < count; ++i)
        list.push_back(WriteReal(values[i]));
    return list;
}

// Two hex digits make one channel, scaled from 0..255 to 0..1. "#FF8000" gives 255/255 = 1,
// 128/255 = about 0.502 and 0, with alpha 1 as the text has 7 characters.
bool ReadHexColor(const std::string& text, Color& out, std::string& outError) {
    // Once shape is false the loop stops. The digit check must precede the channel lambda, since
    // std::stoi throws on text that does not start with a number.
    bool shape = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    for (std::size_t i = 1; shape && i < text.size(); ++i)
        shape = std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
    if (!shape) {
        outError = "expected a colour: [r, g, b, a] or \"#RRGGBB(AA)\"";
        return false;
    }
    auto channel = [&](std::size_t at) {
        return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    out = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    return true;
}

// The valid numbers have gaps, so a range check would not do: 3 matches no case, leaves the switch
// and ends in the error.
bool ReadWrapMode(const Json& json, WrapMode& out, std::string& outError) {
    int number;
    if (TryGetInt(json, number)) switch (static_cast<WrapMode>(number)) {
        case WrapMode::Default:
        case WrapMode::Once:
        case WrapMode::Loop:
        case WrapMode::PingPong:
        case WrapMode::ClampForever:
            out = static_cast<WrapMode>(number);
            return true;
        }
    outError = "expected a wrap mode: 0, 1, 2, 4 or 8";
    return false;
}

/// A key's time or value: a number in the float range, never one of the non-finite strings.
bool ReadFiniteFloat(const Json& json, float& out, std::string& outError) {
    // Refusing strings up front shuts out "Infinity" and "NaN", and the range check in ReadReal
    // then keeps a number finite after its conversion to float.
    if (json.is_string()) {
        outError = "expected a finite number";
        return false;
    }
    return ReadReal(json, out, outError);
}

/// Reads a member every curve part must have; the error names the member.
template <class T>
bool ReadMember(const Json& object, const char* name, T& out,
                bool (*read)(const Json&, std::type_identity_t<T>&, std::string&), std::string& outError) {
    // T is deduced from out alone, because std::type_identity_t keeps the read parameter out of
    // deduction. That is what lets callers pass the overloaded name ReadJsonValue and get the
    // overload for the member's type.
    auto it = object.find(name);
    if (it == object.end()) {
        outError = std::string("\"") + name + "\" is missing";
        return false;
    }
    if (read(*it, out, outError)) return true;
    outError = std::string(name) + ": " + outError;
    return false;
}

// Stops at the first member that is not in known. It does not notice absent members; ReadMember
// does that.
bool CheckKeys(const Json& object, std::initializer_list<const char*> known, std::string& outError) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        for (const char* name : known)
            found = found || it.key() == name;
        if (!found) {
            outError = "unknown member \"" + it.key() + "\"";
            return false;
        }
    }
    return true;
}

// The && chain stops at the first failure, so outError describes that one, but out may by then
// hold some of the members. Callers should pass a key they can throw away. Tangents use the
// ordinary float reader and may therefore be infinite, unlike time and value.
bool ReadKeyframe(const Json& json, Keyframe& out, std::string& outError) {
    if (!json.is_object()) {
        outError = "expected a keyframe object";
        return false;
    }
    return CheckKeys(json, {"Value", "InTangent", "OutTangent", "Time", "TangentMode"}, outError) &&
           ReadMember(json, "Time", out.time, ReadFiniteFloat, outError) &&
           ReadMember(json, "Value", out.value, ReadFiniteFloat, outError) &&
           ReadMember(json, "InTangent", out.inTangent, ReadJsonValue, outError) &&
           ReadMember(json, "OutTangent", out.outTangent, ReadJsonValue, outError) &&
           ReadMember(json, "TangentMode", out.tangentMode, ReadJsonValue, outError);
}

} // namespace

bool ReadJsonValue(const Json& json, bool& out, std::string& outError) {
    if (TryGetBool(json, out)) return true;
    outError = "expected true or false";
    return false;
}

bool ReadJsonValue(const Json& json, int& out, std::string& outError) {
    if (TryGetInt(json, out)) return true;
    // An integer that TryGetInt refused is reported as too large or too small, while 1.5 or a
    // string is reported as not being whole.
    outError = json.is_number_integer() ? "the number is out of range" : "expected a whole number";
    return false;
}

bool ReadJsonValue(const Json& json, std::int64_t& out, std::string& outError) {
    if (TryGetLong(json, out)) return true;
    outError = json.is_number_integer() ? "the number is out of range" : "expected a whole number";
    return false;
}

bool ReadJsonValue(const Json& json, float& out, std::string& outError) {
    return ReadReal(json, out, outError);
}

bool ReadJsonValue(const Json& json, double& out, std::string& outError) {
    return ReadReal(json, out, outError);
}

bool ReadJsonValue(const Json& json, std::string& out, std::string& outError) {
    if (TryGetString(json, out)) return true;
    outError = "expected a string";
    return false;
}

// Passing &out.x treats the vector's components as consecutive floats, so the count must match the
// number of components in the type.
bool ReadJsonValue(const Json& json, glm::vec2& out, std::string& outError) {
    return ReadFloats(json, &out.x, 2, outError);
}

bool ReadJsonValue(const Json& json, glm::vec3& out, std::string& outError) {
    return ReadFloats(json, &out.x, 3, outError);
}

bool ReadJsonValue(const Json& json, glm::vec4& out, std::string& outError) {
    return ReadFloats(json, &out.x, 4, outError);
}

// The array's length picks the form. A failure inside ReadFloats is dropped into ignored, and
// control falls through to the message naming both forms.
bool ReadJsonValue(const Json& json, glm::quat& out, std::string& outError) {
    float values[4];
    std::string ignored;
    if (json.is_array() && json.size() == 3 && ReadFloats(json, values, 3, ignored)) {
        out = Quaternion::Euler(values[0], values[1], values[2]);
        return true;
    }
    if (json.is_array() && json.size() == 4 && ReadFloats(json, values, 4, ignored)) {
        // This glm constructor takes w first, whereas the file stores it last, hence the shifted
        // indices.
        glm::quat q(values[3], values[0], values[1], values[2]);
        // Written as a negated comparison so that a NaN length is refused too; a plain <= test
        // would let it pass. A near-zero quaternion has no usable direction to normalise.
        if (!(glm::length(q) > 1e-6f)) {
            outError = "a rotation quaternion must not be zero";
            return false;
        }
        // A quaternion written from a unit one reads back as written; normalising it again would
        // move it by a float step on every save and load.
        const float lengthSquared = glm::dot(q, q);
        // For example, [0, 0, 0, 2] has squared length 4 and becomes w = 1, while a squared length
        // of 1.000001 is within the tolerance and is kept bit for bit.
        out = std::fabs(lengthSquared - 1) <= UnitQuaternionTolerance ? q : glm::normalize(q);
        return true;
    }
    outError = "expected a rotation: [x, y, z] degrees or a quaternion [x, y, z, w]";
    return false;
}

bool ReadJsonValue(const Json& json, Color& out, std::string& outError) {
    if (json.is_string()) return ReadHexColor(json.get_ref<const std::string&>(), out, outError);
    float values[4] = {0, 0, 0, 1};
    // Anything but a three-element array is checked against a count of 4, so wrong lengths and
    // non-arrays fail in ReadFloats. With three numbers, values[3] keeps its initial 1 as the
    // alpha.
    std::size_t count = json.is_array() && json.size() == 3 ? 3 : 4;
    if (!ReadFloats(json, values, count, outError)) {
        outError = "expected a colour: [r, g, b, a] or \"#RRGGBB(AA)\"";
        return false;
    }
    out = {values[0], values[1], values[2], values[3]};
    return true;
}

// The curve is built in a local and moved into out as the last step, so a bad key or wrap mode
// leaves the caller's curve as it was.
bool ReadJsonValue(const Json& json, AnimationCurve& out, std::string& outError) {
    if (!json.is_object()) {
        outError = "expected a curve object";
        return false;
    }
    if (!CheckKeys(json, {"Keyframes", "PreWrapMode", "PostWrapMode"}, outError)) return false;
    auto keys = json.find("Keyframes");
    if (keys == json.end() || !keys->is_array()) {
        outError = "\"Keyframes\" must be an array";
        return false;
    }
    AnimationCurve curve;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        Keyframe key;
        std::string error;
        // AddKey runs only when the key parsed, and a negative result means it refused the key.
        // ReadKeyframe sets error whenever it fails, so an empty error identifies the AddKey case.
        if (!ReadKeyframe((*keys)[i], key, error) || curve.AddKey(key) < 0) {
            if (error.empty()) error = "a key needs a finite time of its own";
            outError = "Keyframes[" + std::to_string(i) + "]: " + error;
            return false;
        }
    }
    if (!ReadMember(json, "PreWrapMode", curve.preWrapMode, ReadWrapMode, outError) ||
        !ReadMember(json, "PostWrapMode", curve.postWrapMode, ReadWrapMode, outError))
        return false;
    out = std::move(curve);
    return true;
}

Json WriteJsonValue(bool value) {
    return value;
}
Json WriteJsonValue(int value) {
    return value;
}
Json WriteJsonValue(std::int64_t value) {
    return value;
}
Json WriteJsonValue(float value) {
    return WriteReal(value);
}
Json WriteJsonValue(double value) {
    return WriteReal(value);
}
Json WriteJsonValue(const std::string& value) {
    return value;
}
Json WriteJsonValue(glm::vec2 value) {
    return WriteFloats(&value.x, 2);
}
Json WriteJsonValue(glm::vec3 value) {
    return WriteFloats(&value.x, 3);
}
Json WriteJsonValue(glm::vec4 value) {
    return WriteFloats(&value.x, 4);
}
// Copied member by member to fix the x, y, z, w order that the four-number reader expects,
// whatever order glm uses in memory.
Json WriteJsonValue(glm::quat value) {
    float values[4] = {value.x, value.y, value.z, value.w};
    return WriteFloats(values, 4);
}
Json WriteJsonValue(Color value) {
    float values[4] = {value.r, value.g, value.b, value.a};
    return WriteFloats(values, 4);
}

// Writes all five key members and both wrap modes even when they hold defaults, because the reader
// treats a missing one as an error.
Json WriteJsonValue(const AnimationCurve& value) {
    Json keys = Json::array();
    for (const Keyframe& key : value.keys())
        keys.push_back(Json{{"Value", WriteReal(key.value)},
                            {"InTangent", WriteReal(key.inTangent)},
                            {"OutTangent", WriteReal(key.outTangent)},
                            {"Time", WriteReal(key.time)},
                            {"TangentMode", key.tangentMode}});
    return Json{{"Keyframes", std::move(keys)},
                {"PreWrapMode", static_cast<int>(value.preWrapMode)},
                {"PostWrapMode", static_cast<int>(value.postWrapMode)}};
}

} // namespace Engine::Reflection

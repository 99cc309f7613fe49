#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "core/stats/StringStat.h"
#include "platform/json/JsonRecord.h"
#include "runtime/utilities/IObservableModel.h"
#include "runtime/utilities/ObservableDict.h"
#include "runtime/utilities/ObservableList.h"

namespace Tovane::Plugins::TovStats::Models {

namespace ContainerText {

template <class T> struct Items {
    std::vector<T> items;
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("items", self.items);
    }
};

template <class K, class V> struct Entries {
    std::vector<K> keys;
    std::vector<V> values;
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("keys", self.keys);
        field("values", self.values);
    }
};

/// Reads the record from JSON; false (record untouched) unless the JSON fills it without a
/// mismatched field.
template <class R> bool ReadJson(const Engine::Json& json, R& record) {
    R read = record;
    std::vector<std::string> mismatched;
    if (!Engine::FromJson(json, read, &mismatched) || !mismatched.empty()) return false;
    record = std::move(read);
    return true;
}

/// Reads the record from text, as ReadJson does.
template <class R> bool Read(const std::string& text, R& record) {
    Engine::Json json;
    return Engine::TryParseJson(text, json) && ReadJson(json, record);
}

/// Reads the items from text that is exactly one JSON array.
template <class T> bool ReadItems(const std::string& text, Items<T>& record) {
    Engine::Json json;
    if (!Engine::TryParseJson(text, json) || !json.is_array()) return false;
    Engine::Json wrapped = Engine::Json::object();
    wrapped["items"] = std::move(json);
    return ReadJson(wrapped, record);
}

} // namespace ContainerText

/// A list stat: an ObservableList<T> kept as the text of a JSON array ("[1,2,3]"). Get returns a
/// new list built from the text; Set stores the list's text. T is a JSON record field type.
template <class T> class ListStat final : public StringStat {
public:
    using List = TovGenerics::Utilities::ObservableList<T>;

    explicit ListStat(const std::vector<T>& items = {}) : StringStat(TextOf(items)) {}

    StatType GetStatType() const override { return StatType::Of<List>(); }
    /// Takes the text when it is a JSON array of T; other text leaves the content as it was.
    void Reconstruct(const std::string& value) override {
        ContainerText::Items<T> record;
        if (ContainerText::ReadItems(value, record)) Current = value;
    }

protected:
    std::any GetValue() const override {
        ContainerText::Items<T> record;
        ContainerText::ReadItems(Current, record);
        List list;
        for (const T& item : record.items)
            list.Add(item);
        return list;
    }
    bool SetValue(const std::any& value) override {
        std::vector<T> items;
        for (const T& item : std::any_cast<const List&>(value))
            items.push_back(item);
        return SetText(TextOf(items));
    }

private:
    static std::string TextOf(const std::vector<T>& items) {
        return Engine::ToJson(ContainerText::Items<T>{items})["items"].dump();
    }
};

/// A dictionary stat: an ObservableDict<K, V> kept as the text {"keys":[...],"values":[...]} (the
/// dictionary's own serialized arrays).
template <class K, class V> class DictionaryStat final : public StringStat {
public:
    using Dict = TovGenerics::Utilities::ObservableDict<K, V>;

    DictionaryStat() : StringStat(TextOf({})) {}

    StatType GetStatType() const override { return StatType::Of<Dict>(); }
    /// Takes the text when it holds two arrays of equal length; other text leaves the content.
    void Reconstruct(const std::string& value) override {
        ContainerText::Entries<K, V> record;
        if (ContainerText::Read(value, record) && record.keys.size() == record.values.size()) Current = value;
    }

protected:
    std::any GetValue() const override {
        ContainerText::Entries<K, V> record;
        ContainerText::Read(Current, record);
        Dict dict;
        for (std::size_t i = 0; i < record.keys.size() && i < record.values.size(); ++i)
            dict.Set(record.keys[i], record.values[i]);
        return dict;
    }
    bool SetValue(const std::any& value) override {
        ContainerText::Entries<K, V> record;
        for (const auto& [key, item] : std::any_cast<const Dict&>(value)) {
            record.keys.push_back(key);
            record.values.push_back(item);
        }
        return SetText(TextOf(record));
    }

private:
    static std::string TextOf(const ContainerText::Entries<K, V>& record) {
        return Engine::ToJson(record).dump();
    }
};

/// An object stat: an observable model that is also a JSON record, kept as the record's JSON text.
template <class T> class ObjectStat final : public StringStat {
    static_assert(std::is_base_of_v<TovGenerics::Utilities::IObservableModel, T>, "T is an observable model");

public:
    explicit ObjectStat(const T& value = T{}) : StringStat(Engine::ToJson(value).dump()) {}

    StatType GetStatType() const override { return StatType::Of<T>(); }
    /// Takes the text when it is a JSON object of T's fields; other text leaves the content.
    void Reconstruct(const std::string& value) override {
        T record;
        if (ContainerText::Read(value, record)) Current = value;
    }

protected:
    std::any GetValue() const override {
        T record;
        ContainerText::Read(Current, record);
        return record;
    }
    bool SetValue(const std::any& value) override {
        return SetText(Engine::ToJson(std::any_cast<const T&>(value)).dump());
    }
};

} // namespace Tovane::Plugins::TovStats::Models

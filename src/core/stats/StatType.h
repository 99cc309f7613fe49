#pragma once
#include <string>
#include <type_traits>
#include <typeinfo>

#include "runtime/utilities/IObservableModel.h"

namespace Tovane::Plugins::TovStats::Models {

/// The value kind of a stat: a C++ type, and whether it is an observable model (a type derived from
/// IObservableModel).
class StatType {
public:
    template <class T> static StatType Of() {
        return StatType(typeid(T), std::is_base_of_v<TovGenerics::Utilities::IObservableModel, T>);
    }

    const std::type_info& Info() const { return *_info; }
    bool IsObservableModel() const { return _isObservableModel; }
    /// "int", "float", "long", "bool", "DateTime", "string"; any other type by its C++ name
    /// ("double", "TovGenerics::Utilities::ObservableList<int>").
    std::string Name() const;
    /// The list, dictionary and object kinds: kept as text by a string stat. Recognised by a name
    /// containing "ObservableList" or "ObservableDict", or by being an observable model.
    bool IsTextContainer() const;

    friend bool operator==(const StatType& a, const StatType& b) { return *a._info == *b._info; }

private:
    StatType(const std::type_info& info, bool isObservableModel)
        : _info(&info), _isObservableModel(isObservableModel) {}

    const std::type_info* _info;
    bool _isObservableModel;
};

} // namespace Tovane::Plugins::TovStats::Models

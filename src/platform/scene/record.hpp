#pragma once

#include <string_view>

/// Inside `describe(Fields& fields)`: the members that data may set, under their own names.
#define HW_FIELDS(...) HW_FOR_EACH(HW_ONE_FIELD, __VA_ARGS__)
#define HW_ONE_FIELD(name) fields.add(#name, name);

/// Inside a plain struct: makes it a record with these fields, which data can author and `toJson` can send.
#define HW_RECORD(Name, ...)                             \
    static constexpr std::string_view kTypeName = #Name; \
    template <class FieldList>                           \
    void describe(FieldList& fields) {                   \
        HW_FIELDS(__VA_ARGS__)                           \
    }                                                    \
    static_assert(true)

// Applies a macro to each of up to about eighty arguments.
#define HW_FOR_EACH(macro, ...) HW_RESCAN(HW_FOR_EACH_STEP(macro, __VA_ARGS__))
#define HW_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(HW_FOR_EACH_AGAIN HW_PARENTHESES(macro, __VA_ARGS__))
#define HW_FOR_EACH_AGAIN() HW_FOR_EACH_STEP
#define HW_PARENTHESES ()
#define HW_RESCAN(...) HW_RESCAN_16(HW_RESCAN_16(HW_RESCAN_16(HW_RESCAN_16(__VA_ARGS__))))
#define HW_RESCAN_16(...) HW_RESCAN_4(HW_RESCAN_4(HW_RESCAN_4(HW_RESCAN_4(__VA_ARGS__))))
#define HW_RESCAN_4(...) HW_RESCAN_1(HW_RESCAN_1(HW_RESCAN_1(HW_RESCAN_1(__VA_ARGS__))))
#define HW_RESCAN_1(...) __VA_ARGS__

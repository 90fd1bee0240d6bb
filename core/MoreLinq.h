#pragma once
// MaxBy and MinBy: the first element whose key is greatest (least); a later
// element takes its place only on a strictly greater (less) key. `comparer` is a
// less-than on keys. An empty sequence is logged as "Sequence contains no
// elements" and gives nothing; so does a missing selector or comparer (an empty
// std::function or a null function pointer).
//
//   auto nearest = MoreLinq::MinBy(balls, [](Sphere* s) { return s->distance; });
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <string_view>
#include <type_traits>

namespace more_linq_detail {
template <class>
inline constexpr bool IS_FUNCTION = false;
template <class F>
inline constexpr bool IS_FUNCTION<std::function<F>> = true;
}  // namespace more_linq_detail

class MoreLinq {
public:
    static constexpr std::string_view NO_ELEMENTS = "Sequence contains no elements";

    template <std::ranges::forward_range R, class Selector, class Comparer = std::less<>>
    static std::optional<std::ranges::range_value_t<R>> MaxBy(R&& source, Selector selector,
                                                              Comparer comparer = {}) {
        if (Missing("MaxBy", selector, "selector") || Missing("MaxBy", comparer, "comparer"))
            return std::nullopt;
        return ExtremeBy("MaxBy", source, selector,
                         [&](const auto& key, const auto& best) { return comparer(best, key); });
    }

    template <std::ranges::forward_range R, class Selector, class Comparer = std::less<>>
    static std::optional<std::ranges::range_value_t<R>> MinBy(R&& source, Selector selector,
                                                              Comparer comparer = {}) {
        if (Missing("MinBy", selector, "selector") || Missing("MinBy", comparer, "comparer"))
            return std::nullopt;
        return ExtremeBy("MinBy", source, selector,
                         [&](const auto& key, const auto& best) { return comparer(key, best); });
    }

private:
    template <class F>
    static bool Missing(std::string_view operation, const F& f, std::string_view argument) {
        if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F> ||
                      more_linq_detail::IS_FUNCTION<F>) {
            if (!f) {
                ReportMissing(operation, argument);
                return true;
            }
        }
        return false;
    }

    template <class R, class Selector, class Replaces>
    static std::optional<std::ranges::range_value_t<R>> ExtremeBy(std::string_view operation, R& source,
                                                                  Selector& selector, Replaces replaces) {
        auto it = std::ranges::begin(source);
        auto end = std::ranges::end(source);
        if (it == end) {
            ReportEmpty(operation);
            return std::nullopt;
        }
        std::optional<std::ranges::range_value_t<R>> best(*it);
        auto bestKey = std::invoke(selector, *best);
        for (++it; it != end; ++it) {
            auto key = std::invoke(selector, *it);
            if (replaces(key, bestKey)) {
                best = *it;
                bestKey = std::move(key);
            }
        }
        return best;
    }

    static void ReportEmpty(std::string_view operation);
    static void ReportMissing(std::string_view operation, std::string_view argument);
};

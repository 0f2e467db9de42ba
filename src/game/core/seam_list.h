#pragma once
// A part's seams by name. Each `Seams` struct lists its members in `named()`, so that a
// check can walk them and say which one the run screen left empty. `lists_every_member`
// holds only when the list names each member once and covers every byte of the struct,
// so a seam added without its name (or a name given twice) stops the build.

#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace qm {

template <class S, class M>
struct NamedSeam {
  std::string_view name;
  M S::*member;
};
template <class S, class M>
NamedSeam(std::string_view, M S::*) -> NamedSeam<S, M>;

namespace seam_detail {
template <class A, class B>
constexpr bool same_member(const A& a, const B& b) {
  if constexpr (std::is_same_v<A, B>) {
    return a.member == b.member;
  } else {
    return false;
  }
}
}  // namespace seam_detail

template <class S, class... M>
constexpr bool lists_every_member(const std::tuple<NamedSeam<S, M>...>& list) {
  constexpr bool covers_the_struct = (std::size_t{0} + ... + sizeof(M)) == sizeof(S);
  // Each entry matches itself alone when no member is named twice.
  const std::size_t matches = std::apply(
      [](const auto&... entry) {
        const auto matches_of = [&](const auto& one) {
          return (std::size_t{0} + ... + (seam_detail::same_member(one, entry) ? 1u : 0u));
        };
        return (std::size_t{0} + ... + matches_of(entry));
      },
      list);
  return covers_the_struct && matches == sizeof...(M);
}

// Calls `f(name, seam)` for each seam of `seams`, in the list's order.
template <class S, class F>
void for_each_seam(S& seams, F&& f) {
  std::apply([&](const auto&... entry) { (f(entry.name, seams.*(entry.member)), ...); },
             S::named());
}

}  // namespace qm

/*
 * Turns the counts gathered in `work` into machine time at the chosen period PC's costs. A null
 * pc_ means unpaced. A speed change through set() drops work not yet charged.
 */
#include "pc/pace/pace.h"

#include "pc/host/host.h"

#include <array>
#include <cmath>

namespace pc {

namespace {

constexpr std::string_view kMax = "max";

// Built once from the period PCs, so that the two lists cannot disagree.
const std::array<std::string_view, kPeriodPcCount + 1>& speed_names() {
  static const std::array<std::string_view, kPeriodPcCount + 1> names = [] {
    std::array<std::string_view, kPeriodPcCount + 1> list{};
    std::size_t i = 0;
    for (const PeriodPc& pc : period_pcs()) list[i++] = pc.name;
    list[i] = kMax;
    return list;
  }();
  return names;
}

}  // namespace

std::span<const std::string_view> Pace::speeds() {
  return speed_names();
}

bool Pace::set(std::string_view name) {
  const PeriodPc* pc = find_period_pc(name);
  if (!pc && name != kMax) return false;
  pc_ = pc;
  work = {};
  carried_ns_ = 0;
  return true;
}

void Pace::step(int direction) {
  const auto list = speeds();
  // The search needs no bound: pc_ points into the table the list is built from, or is null and
  // gives "max".
  std::size_t at = 0;
  while (list[at] != name()) ++at;
  if (direction > 0 && at + 1 < list.size()) ++at;
  if (direction < 0 && at > 0) --at;
  set(list[at]);
}

std::string_view Pace::name() const {
  return pc_ ? pc_->name : kMax;
}

std::int64_t Pace::take_charge() {
  if (!pc_) return 0;
  const double ns = work.cost_ns(*pc_) + carried_ns_;
  work = {};
  const double whole = std::floor(ns);
  // Two charges of 10.6 ns return 10, then 11, carrying 0.6, then 0.2.
  carried_ns_ = ns - whole;
  return static_cast<std::int64_t>(whole);
}

std::span<const std::string_view> machine_speeds() {
  return Pace::speeds();
}

}  // namespace pc

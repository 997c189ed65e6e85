/*
 * Turns the benchmark results into a Markdown table and a count of failures. figures() builds the
 * entries, each with a closure that looks up its benchmarks by name and fills a Row; print_figures
 * runs them in order and alone decides what is skipped, printed or counted. A closure that reads
 * results calls missing() first and returns early when an input is absent, so values are read only
 * from benchmarks that ran without error. The m_putpixel entry reads disassembled code instead,
 * and check_one_store makes the same test without any benchmarks.
 */
#include "figures.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "generated_code.h"

namespace mode13_bench {

namespace {

// When `missing` is set, the texts stay empty and `met` stays false, so those fields mean
// something only once `missing` has been found empty.
struct Row {
  std::string measured;   // the figure itself
  std::string reference;  // what it is set against
  std::string ratio;
  bool met = false;
  std::string missing;  // why it could not be measured; empty when it was
};

// `what` owns its text because paced_demo puts one together at run time; `must_reach` is a bare
// pointer and needs a string literal. An entry that leaves out `informative` has a bound that
// counts.
struct Figure {
  std::string what;
  const char* must_reach;
  std::function<Row(const Results&)> evaluate;
  bool informative = false;  // only helps to read another figure: no bound of its own
};

// The pattern must take exactly one double, so counts are printed with %.0f and a percent sign is
// written %%. Text past 63 bytes is cut off.
std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// The unit changes at the limit itself: 1e-6 s prints as "1.00 µs", not as 1000.0 ns. There is no
// unit above the millisecond, so 2.5 s prints as "2500.0 ms".
std::string duration(double seconds) {
  if (seconds < 1e-6) return format("%.1f ns", seconds * 1e9);
  if (seconds < 1e-3) return format("%.2f µs", seconds * 1e6);
  return format("%.1f ms", seconds * 1e3);
}

// print_figures recognises a left-out figure by this text, so no other reason may read the same.
constexpr const char* kNotRun = "not run";

// Why a figure's inputs are missing (kNotRun when one was left out of the run), or empty
// when all were measured.
std::string missing(std::initializer_list<std::pair<const char*, Measure>> measures) {
  // This pass goes over all inputs before errors are looked at: when one benchmark was left out
  // and another failed, the figure is skipped, not counted as missed.
  for (const auto& [name, measure] : measures)
    if (!measure.ran) return kNotRun;
  // The first failure in the caller's order is the one named.
  for (const auto& [name, measure] : measures)
    if (!measure.ok) return std::string(name) + ": " + measure.error;
  return "";
}

// A time set against a reference time: at most `bound` times as long (no bound when 0).
Figure time_ratio(const char* what, const char* benchmark, const char* reference_name,
                  const char* reference_text, double bound, const char* must_reach) {
  // The closure copies the pointers, not the texts, and runs after this function has returned, so
  // the names passed in must be string literals or live as long.
  return {what, must_reach,
          [=](const Results& r) {
            const Measure m = r.find(benchmark), ref = r.find(reference_name);
            Row row;
            row.missing = missing({{benchmark, m}, {reference_name, ref}});
            if (!row.missing.empty()) return row;
            // Below 1 means faster than the reference: 3 µs against 4 µs gives 0.75×.
            const double ratio = m.seconds / ref.seconds;
            row.measured = duration(m.seconds);
            row.reference = std::string(reference_text) + " " + duration(ref.seconds);
            row.ratio = format("%.2f×", ratio);
            // A ratio equal to the bound is met. With a bound of 0 this is false for any positive
            // time, but the entry is then informative and `met` is not read.
            row.met = ratio <= bound;
            return row;
          },
          bound == 0};
}

// A share of one core that a wait took; `informative` when it has no bound of its own.
Figure core_share(const char* what, const char* benchmark, bool informative = false) {
  return {what, informative ? "—" : "under 2 % of a core",
          [=](const Results& r) {
            const Measure m = r.find(benchmark);
            Row row;
            row.missing = missing({{benchmark, m}});
            if (!row.missing.empty()) return row;
            // A fraction of one core: 0.0123 is shown as "1.230 % of a core" with the ratio
            // 0.01230, and is under the 0.02 limit.
            const double share = m.counters.at("core_share");
            row.measured = format("%.3f %% of a core", share * 100);
            row.reference = "one core";
            row.ratio = format("%.5f", share);
            row.met = share < 0.02;
            return row;
          },
          informative};
}

// The demo at a period PC's speed in a window: its frames a second within 5 % of the
// speed's model, and the run taking less than a tenth of a core.
Figure paced_demo(const char* speed, const char* benchmark) {
  const std::string what = std::string("the demo at the ") + speed +
                           "'s speed in a window (Xvfb), 5 s: frames per second; the program's "
                           "thread's share of a core";
  return {what, "within 5 % of the model; under 10 % of a core", [=](const Results& r) {
            const Measure m = r.find(benchmark);
            Row row;
            row.missing = missing({{benchmark, m}});
            if (!row.missing.empty()) return row;
            const double fps = m.counters.at("frames_per_second");
            const double model = m.counters.at("model_frames_per_second");
            const double share = m.counters.at("core_share");
            row.measured =
                format("%.1f frames/s; ", fps) + format("%.1f %% of a core", share * 100);
            row.reference = format("the model: %.1f frames/s", model);
            row.ratio = format("%.3f", fps / model);
            // The speed is bounded on both sides, so running too fast misses as well: a model of
            // 20 frames/s accepts 19 to 21. The share is a separate condition, and either one
            // alone can fail the figure.
            row.met = fps / model >= 0.95 && fps / model <= 1.05 && share < 0.10;
            return row;
          }};
}

// The table's rows come in this order. The names must match those the benchmarks are registered
// under, with the captured argument after a slash, as in "DemoAtSpeedInAWindow/386".
std::vector<Figure> figures() {
  return {
      time_ratio("one demo frame through the toolkit and the stand-in", "DemoFrame", "BareFrame",
                 "bare frame on a byte array", 1.5, "at most 1.5×"),
      time_ratio("the same against the bare frame with the demo's own move_land: the stand-in's "
                 "own share",
                 "DemoFrame", "BareFrameWithTheDemosArithmetic",
                 "bare frame with the demo's own move_land", 1.10, "at most 1.10×"),
      time_ratio("the demo's frame in WebAssembly under node, on virtual time",
                 "PageDemoFrameUnderNode", "DemoFrame", "the native demo frame", 3, "at most 3×"),
      {"the built demo headless, frames per second", "at least 1/1.5 (0.67) of the frame's rate",
       [](const Results& r) {
         const Measure run = r.find("HeadlessDemoRun"), frame = r.find("DemoFrame");
         Row row;
         row.missing = missing({{"HeadlessDemoRun", run}, {"DemoFrame", frame}});
         if (!row.missing.empty()) return row;
         // Seconds per frame are inverted into a rate, so here more is better and the bound is a
         // minimum: a frame of 10 µs is 100000 frames/s, and the run must reach about 66667.
         const double fps = run.counters.at("frames_per_second"), frame_rate = 1 / frame.seconds;
         row.measured = format("%.0f frames/s", fps);
         row.reference = format("demo frame: %.0f frames/s", frame_rate);
         row.ratio = format("%.2f", fps / frame_rate);
         row.met = fps / frame_rate >= 1 / 1.5;
         return row;
       }},
      {"the demo's frame in a window (Xvfb), frames per second",
       "at least 90 % of headless; 70 scan-outs a second, shown up to the display's refresh",
       [](const Results& r) {
         const Measure window = r.find("DemoFrameInAWindow"), headless = r.find("DemoFrame"),
                       most = r.find("WindowPresentRate");
         Row row;
         row.missing = missing({{"DemoFrameInAWindow", window},
                                {"DemoFrame", headless},
                                {"WindowPresentRate", most}});
         if (!row.missing.empty()) return row;
         // Presents wait for the display's vertical sync: at most its refresh are shown.
         const double refresh = most.counters.at("presents_per_second");
         // The rates of scan-outs and presents as they usually are, the median.
         const double scan_outs = window.median_counters.at("scan_outs_per_second");
         // Its bound below is the smaller of 69 and 97 % of the refresh: a 60 Hz display asks for
         // 58.2 presents/s, a 75 Hz one for 69, since 72.75 is more.
         const double presents = window.median_counters.at("presents_per_second");
         // Headless time over window time equals window rate over headless rate: 9 µs against 10
         // µs gives 0.90.
         const double ratio = headless.seconds / window.seconds;
         row.measured = format("%.0f frames/s; ", 1 / window.seconds) +
                        format("%.1f scan-outs/s, ", scan_outs) +
                        format("%.1f presents/s", presents) +
                        format(" (the display takes %.1f)", refresh);
         row.reference = format("headless: %.0f frames/s", 1 / headless.seconds);
         row.ratio = format("%.2f", ratio);
         // The beat is 70 Hz exactly; the window's thread may skip one frame in a hundred
         // when a present overruns, and the run's ends cost part of one.
         row.met = ratio >= 0.9 && scan_outs >= 69.5 && presents >= std::min(69.0, 0.97 * refresh);
         return row;
       }},
      time_ratio("one scan-out (capture_frame + render_frame into 32-bit pixels)", "ScanOut",
                 "Memcpy256000", "memcpy of 256000 bytes", 3, "at most 3×"),
      time_ratio("bar over the whole screen", "BarWholeScreen", "Memset64000",
                 "memset of 64000 bytes", 1.2, "at most 1.2×"),
      time_ratio("floodfill of the whole empty screen", "FloodfillWholeScreen", "Memset64000",
                 "memset of 64000 bytes", 30, "at most 30×"),
      {"m_putpixel", "one store, as a byte store through a pointer",
       [](const Results&) {
         // No benchmark feeds this figure, so its row appears in every table, even when only a few
         // benchmarks were selected.
         const FunctionCode code = m_putpixel_code();
         Row row;
         if (!code.found) {
           // Any reason other than kNotRun keeps the row in the table and counts it as missed.
           row.missing = "its code was not found with objdump";
           return row;
         }
         row.measured =
             format("%.0f instructions, ", static_cast<double>(code.instructions.size())) +
             format("%.0f store, ", code.stores) + format("%.0f calls", code.calls);
         row.reference = "a byte store: 1 store";
         row.ratio = "—";
         // Both counts are needed: a jump out of the function adds to `calls` but not to `stores`,
         // so one store followed by such a jump would pass on the stores alone.
         row.met = code.stores == 1 && code.calls == 0;
         return row;
       }},
      core_share("delay(1000), on the real clock", "Delay1000"),
      core_share("waiting for a key struck after 1 s, on the real clock", "WaitForKey"),
      core_share("delay(1000) in a window (Xvfb), the window's threads included",
                 "Delay1000InAWindow", true),
      paced_demo("386", "DemoAtSpeedInAWindow/386"),
      paced_demo("486", "DemoAtSpeedInAWindow/486"),
      paced_demo("pentium", "DemoAtSpeedInAWindow/pentium"),
      {"peak resident memory of the headless demo run", "under 16 MiB",
       [](const Results& r) {
         const Measure run = r.find("HeadlessDemoRun");
         Row row;
         row.missing = missing({{"HeadlessDemoRun", run}});
         if (!row.missing.empty()) return row;
         const double mib = run.counters.at("peak_rss_mib");
         row.measured = format("%.1f MiB", mib);
         row.reference = "—";
         row.ratio = "—";
         // The unrounded value is compared: 15.96 is shown as "16.0 MiB" and still passes, while
         // exactly 16 misses.
         row.met = mib < 16;
         return row;
       }},
  };
}

}  // namespace

// The count returned covers bounds missed and inputs that failed; main ends with status 0 only
// when it is zero.
int print_figures(const Results& results, std::ostream& out) {
  int failed = 0;
  out << "\n| figure | measured | reference in the same run | ratio | must reach | reached |\n"
      << "|---|---|---|---|---|---|\n";
  for (const Figure& figure : figures()) {
    const Row row = figure.evaluate(results);
    // This must come before the next test, which would otherwise count every left-out benchmark as
    // a failure in a filtered run.
    if (row.missing == kNotRun) continue;
    if (!row.missing.empty()) {
      if (!figure.informative) ++failed;
      // The two empty cells stand for reference and ratio and keep the row at six columns.
      out << "| " << figure.what << " | not measured (" << row.missing << ") | | | "
          << figure.must_reach << " | " << (figure.informative ? "—" : "no") << " |\n";
      continue;
    }
    // An informative figure's `met` may be false without meaning anything, so it is neither
    // counted nor shown.
    if (!row.met && !figure.informative) ++failed;
    const char* reached = figure.informative ? "—" : row.met ? "yes" : "NO";
    out << "| " << figure.what << " | " << row.measured << " | " << row.reference << " | "
        << row.ratio << " | " << figure.must_reach << " | " << reached << " |\n";
  }
  return failed;
}

// main returns this value as the exit status. The condition is the one in the table's m_putpixel
// row, so the two have to change together.
int check_one_store(std::ostream& out) {
  const FunctionCode code = m_putpixel_code();
  if (!code.found) {
    out << "m_putpixel: its code was not found with objdump\n";
    return 1;
  }
  out << "m_putpixel(int, int, unsigned char):\n";
  // The listing is printed before the verdict, so a failed check shows the instructions that
  // caused it.
  for (const std::string& instruction : code.instructions) out << "  " << instruction << "\n";
  out << code.stores << " store(s), " << code.calls << " call(s)\n";
  return code.stores == 1 && code.calls == 0 ? 0 : 1;
}

}  // namespace mode13_bench

/*
 * Turns command-line words into a HostOptions by looking each one up in two tables: switches that
 * set a bool, and options that take the next word as their value. A value option's action checks
 * and stores the value, and returns an empty string or the reason for refusing it. The first
 * refusal ends the parse and discards everything read so far. Platform names have their own table,
 * read in both directions.
 */
#include "HostOptions.h"

#include <algorithm>
#include <iterator>

#include "LineScript.h"

namespace {

using Platform = engine::Application::Platform;

// "HH:MM", 00:00 to 23:59, as minutes after midnight.
bool parseTimeOfDay(const std::string& text, int* minutes) {
  // Longs because the number parser writes longs; `minutes` is written only when both parts are
  // valid. "18:30" gives 18 * 60 + 30 = 1110.
  long hour = 0, minute = 0;
  const size_t colon = text.find(':');
  // The colon and exactly two characters must end the text, so "9:5" is refused here.
  if (colon == std::string::npos || text.size() - colon != 3) return false;
  if (!line_script::parseWholeNumber(text.substr(0, colon), 0, 23, &hour) ||
      !line_script::parseWholeNumber(text.substr(colon + 1), 0, 59, &minute))
    return false;
  *minutes = static_cast<int>(hour * 60 + minute);
  return true;
}

// Language codes as the platform reports them: letters, digits and '-' ("en", "pt-BR").
bool isLanguageCode(const std::string& code) {
  // An empty code is refused although an empty languageCode is how the options say "read the
  // locale"; leaving the option out is the way to get that.
  if (code.empty() || code.size() > 16) return false;
  for (char c : code) {
    // The underscore passes too, so locale-style codes such as "pt_BR" are accepted. The ranges
    // are spelled out so that the result does not depend on the C locale.
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// The names --platform takes; the first one of a platform is its own name.
const struct {
  const char* name;
  Platform platform;
} kPlatforms[] = {
    {"android", Platform::OS_ANDROID}, {"iphone", Platform::OS_IPHONE},
    {"ios", Platform::OS_IPHONE},      {"ipad", Platform::OS_IPAD},
    {"linux", Platform::OS_LINUX},     {"windows", Platform::OS_WINDOWS},
    {"mac", Platform::OS_MAC},
};

}  // namespace

const char* hostUsage() {
  return "usage: toyphone [options]\n"
         "  --size WxH          frame size in pixels (default 1080x1920, a phone; the window\n"
         "                      shows it scaled to fit the screen)\n"
         "  --platform NAME     android, ios, ipad, linux, windows or mac (default android)\n"
         "  --lang CODE         language code such as en, de, pt-BR (default: the locale)\n"
         "  --assets DIR        resource root (default: the built assets folder)\n"
         "  --data DIR          writable folder (default: $XDG_DATA_HOME/toyphone)\n"
         "  --open-urls         open allowed links with xdg-open (default: only log them)\n"
         "  --mute              no sound output\n"
         "  --headless          no window: offscreen rendering on exact 1/60 s steps\n"
         "  --script FILE       timed touches, lifecycle events, screenshots and reports\n"
         "                      (see desktop/SCRIPT.md); the window runs it on the real clock\n"
         "  --seconds S         headless without a script: run S seconds of game time\n"
         "  --clock HH:MM       the time of day the status bar shows, standing still\n"
         "                      (default: the real time; headless: 12:00)\n"
         "  --help              this text\n";
}

// The match is exact and case-sensitive: "Android" gives nothing.
std::optional<Platform> platformFromName(const std::string& name) {
  for (const auto& entry : kPlatforms)
    if (name == entry.name) return entry.platform;
  return std::nullopt;
}

// Takes the first entry with this platform, so the table's order matters: OS_IPHONE gives "iphone"
// because that row stands before "ios".
const char* platformName(Platform platform) {
  for (const auto& entry : kPlatforms)
    if (platform == entry.platform) return entry.name;
  // A platform without a row still gives a printable string, so callers can pass the result to a
  // %s format.
  return "?";
}

namespace {

// Options that only switch something on.
const struct {
  const char* name;
  // A pointer to the member to set, so a new switch needs only a new row. Two rows may share a
  // member, as --help and -h do.
  bool HostOptions::*flag;
} kFlags[] = {
    {"--headless", &HostOptions::headless},
    {"--open-urls", &HostOptions::openUrls},
    {"--mute", &HostOptions::mute},
    {"--help", &HostOptions::help},
    {"-h", &HostOptions::help},
};

// What an option with a value does with the options: nothing, or why it refuses the value.
using OptionAction = std::string (*)(HostOptions& options, const std::string& value);

// Options followed by a value, each once, and what they set.
const struct {
  const char* name;
  // A plain function pointer: the lambdas below convert to it only as long as they capture
  // nothing.
  OptionAction apply;
} kValueOptions[] = {
    {"--size",
     [](HostOptions& o, const std::string& v) {
       // The sizes are read into locals first, so a refused value leaves the frame fields alone,
       // and the range check ensures that the casts to int fit.
       long width = 0, height = 0;
       if (!line_script::parseSize(v, 64, 8192, &width, &height))
         return "--size wants WxH, each 64..8192: " + v;
       o.frameWidth = static_cast<int>(width);
       o.frameHeight = static_cast<int>(height);
       return std::string();
     }},
    {"--platform",
     [](HostOptions& o, const std::string& v) {
       // An unknown name leaves `platform` empty, which elsewhere means the default; the returned
       // reason is what stops the parse from accepting it.
       o.platform = platformFromName(v);
       return o.platform ? std::string() : "unknown platform: " + v;
     }},
    {"--lang",
     [](HostOptions& o, const std::string& v) {
       if (!isLanguageCode(v)) return "not a language code: " + v;
       o.languageCode = v;
       return std::string();
     }},
    {"--assets",
     [](HostOptions& o, const std::string& v) {
       // Paths are stored as given, without looking at the disk. An empty value has the same
       // effect as leaving the option out.
       o.resourceRoot = v;
       return std::string();
     }},
    {"--data",
     [](HostOptions& o, const std::string& v) {
       o.writablePath = v;
       return std::string();
     }},
    {"--script",
     [](HostOptions& o, const std::string& v) {
       o.scriptFile = v;
       return std::string();
     }},
    {"--seconds",
     [](HostOptions& o, const std::string& v) {
       // The upper limit is one day in seconds.
       return line_script::parseNumber(v, 0, 86400, &o.seconds) ? std::string()
                                                                : "--seconds wants 0..86400: " + v;
     }},
    {"--clock",
     [](HostOptions& o, const std::string& v) {
       return parseTimeOfDay(v, &o.clockMinutes) ? std::string()
                                                 : "--clock wants HH:MM, 00:00 to 23:59: " + v;
     }},
};

}  // namespace

// `args` must not include the program's name, which would be refused as an unknown option. A null
// `error` is allowed.
std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args,
                                            std::string* error) {
  HostOptions options;
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto named = [&](const auto& entry) { return arg == entry.name; };
    if (const auto* f = std::find_if(std::begin(kFlags), std::end(kFlags), named);
        f != std::end(kFlags)) {
      // Parsing goes on after a switch, --help included, so a bad option later on the line still
      // makes the whole parse fail.
      options.*(f->flag) = true;
      continue;
    }
    const auto* option = std::find_if(std::begin(kValueOptions), std::end(kValueOptions), named);
    if (option == std::end(kValueOptions)) return fail("unknown option: " + arg);
    // Must come before the `++i` below, which would otherwise read past the end when the option is
    // the last word.
    if (i + 1 == args.size()) return fail(arg + " needs a value");
    // Consumes the value whatever it looks like: "--data --mute" makes "--mute" the folder and
    // does not mute. A repeated option overwrites its earlier value.
    const std::string refused = option->apply(options, args[++i]);
    if (!refused.empty()) return fail(refused);
  }
  return options;
}

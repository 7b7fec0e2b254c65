#include "HostOptions.h"

#include <algorithm>
#include <iterator>

#include "LineScript.h"

namespace {

using Platform = engine::Application::Platform;

// "HH:MM", 00:00 to 23:59, as minutes after midnight.
bool parseTimeOfDay(const std::string& text, int* minutes) {
  long hour = 0, minute = 0;
  const size_t colon = text.find(':');
  if (colon == std::string::npos || text.size() - colon != 3) return false;
  if (!line_script::parseWholeNumber(text.substr(0, colon), 0, 23, &hour) ||
      !line_script::parseWholeNumber(text.substr(colon + 1), 0, 59, &minute))
    return false;
  *minutes = static_cast<int>(hour * 60 + minute);
  return true;
}

// Language codes as the platform reports them: letters, digits and '-' ("en", "pt-BR").
bool isLanguageCode(const std::string& code) {
  if (code.empty() || code.size() > 16) return false;
  for (char c : code) {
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

std::optional<Platform> platformFromName(const std::string& name) {
  for (const auto& entry : kPlatforms)
    if (name == entry.name) return entry.platform;
  return std::nullopt;
}

const char* platformName(Platform platform) {
  for (const auto& entry : kPlatforms)
    if (platform == entry.platform) return entry.name;
  return "?";
}

namespace {

// What an option does with the options: nothing, or the reason it refuses its value.
using OptionAction = std::string (*)(HostOptions& options, const std::string& value);

// Every option once: its name, whether a value follows it, and what it sets.
const struct {
  const char* name;
  bool takesValue;
  OptionAction apply;
} kOptions[] = {
    {"--headless", false,
     [](HostOptions& o, const std::string&) {
       o.headless = true;
       return std::string();
     }},
    {"--open-urls", false,
     [](HostOptions& o, const std::string&) {
       o.openUrls = true;
       return std::string();
     }},
    {"--mute", false,
     [](HostOptions& o, const std::string&) {
       o.mute = true;
       return std::string();
     }},
    {"--help", false,
     [](HostOptions& o, const std::string&) {
       o.help = true;
       return std::string();
     }},
    {"-h", false,
     [](HostOptions& o, const std::string&) {
       o.help = true;
       return std::string();
     }},
    {"--size", true,
     [](HostOptions& o, const std::string& v) {
       long width = 0, height = 0;
       if (!line_script::parseSize(v, 64, 8192, &width, &height))
         return "--size wants WxH, each 64..8192: " + v;
       o.frameWidth = static_cast<int>(width);
       o.frameHeight = static_cast<int>(height);
       return std::string();
     }},
    {"--platform", true,
     [](HostOptions& o, const std::string& v) {
       o.platform = platformFromName(v);
       return o.platform ? std::string() : "unknown platform: " + v;
     }},
    {"--lang", true,
     [](HostOptions& o, const std::string& v) {
       if (!isLanguageCode(v)) return "not a language code: " + v;
       o.languageCode = v;
       return std::string();
     }},
    {"--assets", true,
     [](HostOptions& o, const std::string& v) {
       o.resourceRoot = v;
       return std::string();
     }},
    {"--data", true,
     [](HostOptions& o, const std::string& v) {
       o.writablePath = v;
       return std::string();
     }},
    {"--script", true,
     [](HostOptions& o, const std::string& v) {
       o.scriptFile = v;
       return std::string();
     }},
    {"--seconds", true,
     [](HostOptions& o, const std::string& v) {
       return line_script::parseNumber(v, 0, 86400, &o.seconds) ? std::string()
                                                                : "--seconds wants 0..86400: " + v;
     }},
    {"--clock", true,
     [](HostOptions& o, const std::string& v) {
       return parseTimeOfDay(v, &o.clockMinutes) ? std::string()
                                                 : "--clock wants HH:MM, 00:00 to 23:59: " + v;
     }},
};

}  // namespace

std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args,
                                            std::string* error) {
  HostOptions options;
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto* option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                      [&](const auto& entry) { return arg == entry.name; });
    if (option == std::end(kOptions)) return fail("unknown option: " + arg);
    std::string value;
    if (option->takesValue) {
      if (i + 1 == args.size()) return fail(arg + " needs a value");
      value = args[++i];
    }
    const std::string refused = option->apply(options, value);
    if (!refused.empty()) return fail(refused);
  }
  return options;
}

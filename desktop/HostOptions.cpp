#include "HostOptions.h"

#include <cstdlib>
#include <cstring>

namespace {

using Platform = engine::Application::Platform;

bool parseInt(const std::string& text, int min, int max, int* value) {
  char* end = nullptr;
  long parsed = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || parsed < min || parsed > max) return false;
  *value = static_cast<int>(parsed);
  return true;
}

// "WxH", each side 64..8192 pixels.
bool parseSize(const std::string& text, int* width, int* height) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return parseInt(text.substr(0, x), 64, 8192, width) &&
         parseInt(text.substr(x + 1), 64, 8192, height);
}

bool parseSeconds(const std::string& text, double* value) {
  char* end = nullptr;
  double parsed = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(parsed >= 0) || parsed > 86400) return false;
  *value = parsed;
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

}  // namespace

const char* hostUsage() {
  return "usage: toyphone [options]\n"
         "  --size WxH          frame size in pixels (default 1080x1920, a phone; the window\n"
         "                      shows it scaled to fit the screen)\n"
         "  --platform NAME     android, ios, ipad, linux, windows or mac (default linux)\n"
         "  --lang CODE         language code such as en, de, pt-BR (default: the locale)\n"
         "  --assets DIR        resource root (default: the built assets folder)\n"
         "  --data DIR          writable folder (default: $XDG_DATA_HOME/toyphone)\n"
         "  --open-urls         open allowed links with xdg-open (default: only log them)\n"
         "  --mute              no sound output\n"
         "  --headless          no window: offscreen rendering on exact 1/60 s steps\n"
         "  --script FILE       timed touches, lifecycle events, screenshots and reports\n"
         "                      (see desktop/SCRIPT.md); the window runs it on the real clock\n"
         "  --seconds S         headless without a script: run S seconds of game time\n"
         "  --help              this text\n";
}

std::optional<Platform> platformFromName(const std::string& name) {
  static const struct {
    const char* name;
    Platform platform;
  } kPlatforms[] = {
      {"android", Platform::OS_ANDROID}, {"ios", Platform::OS_IPHONE},
      {"iphone", Platform::OS_IPHONE},   {"ipad", Platform::OS_IPAD},
      {"linux", Platform::OS_LINUX},     {"windows", Platform::OS_WINDOWS},
      {"mac", Platform::OS_MAC},
  };
  for (const auto& entry : kPlatforms)
    if (name == entry.name) return entry.platform;
  return std::nullopt;
}

std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args,
                                            std::string* error) {
  HostOptions options;
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool hasValue = i + 1 < args.size();
    const std::string value = hasValue ? args[i + 1] : std::string();
    auto needsValue = [&]() {
      return arg == "--size" || arg == "--platform" || arg == "--lang" || arg == "--assets" ||
             arg == "--data" || arg == "--script" || arg == "--seconds";
    };
    if (needsValue() && !hasValue) return fail(arg + " needs a value");
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--open-urls") {
      options.openUrls = true;
    } else if (arg == "--mute") {
      options.mute = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--size") {
      if (!parseSize(value, &options.frameWidth, &options.frameHeight))
        return fail("--size wants WxH, each 64..8192: " + value);
      ++i;
    } else if (arg == "--platform") {
      options.platform = platformFromName(value);
      if (!options.platform) return fail("unknown platform: " + value);
      ++i;
    } else if (arg == "--lang") {
      if (!isLanguageCode(value)) return fail("not a language code: " + value);
      options.languageCode = value;
      ++i;
    } else if (arg == "--assets") {
      options.resourceRoot = value;
      ++i;
    } else if (arg == "--data") {
      options.writablePath = value;
      ++i;
    } else if (arg == "--script") {
      options.scriptFile = value;
      ++i;
    } else if (arg == "--seconds") {
      if (!parseSeconds(value, &options.seconds)) return fail("--seconds wants 0..86400: " + value);
      ++i;
    } else {
      return fail("unknown option: " + arg);
    }
  }
  return options;
}

std::string defaultWritablePath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/toyphone/";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/toyphone/";
  return "toyphone-data/";
}

#pragma once

#include <string>

// The desktop's answers for the Java part's static methods, registered into the engine's Java
// bridge under the class, method and signature names the app calls. Firebase calls are appended
// as one JSON object per line to firebase.jsonl in the writable folder; other apps open through
// the application's openURL; device facts come from uname.
class JavaStandIns {
 public:
  // `firebaseLogPath`: the file Firebase calls are appended to.
  static void install(const std::string& firebaseLogPath);

  // Firebase calls that could not be appended to the log since install().
  static int lostFirebaseLines();

  // Whether the host activity's camera preview is showing (the host draws its placeholder).
  static bool isCameraPreviewShowing();

  // Device facts as the Java part reports them: the machine ("Linux x86_64") and the kernel
  // release ("6.1.0-18-amd64").
  static std::string deviceModel();
  static std::string systemVersion();

  // The link an openApplication call opens: the shelf's link when it is one, else the app's
  // store page.
  static std::string applicationLink(const std::string& bundle, const std::string& link);
};

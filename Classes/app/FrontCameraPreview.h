#pragma once

// The front-camera preview that the host activity shows during a call.
class FrontCameraPreview {
 public:
  FrontCameraPreview() = default;
  ~FrontCameraPreview() = default;

  // False when the Java part cannot be asked.
  static bool isAvailable();
  static void start();
  static void stop();
};

#pragma once

#include <string>
#include <vector>

namespace testing_support {

using Trace = std::vector<std::string>;

// A node type (Node, Scene, Layer, ...) that writes "<name> enter", "<name> finish",
// "<name> exitStart", "<name> exit", "<name> cleanup" and "<name> dies" into a trace. The trace
// must outlive the node.
template <class Base>
class LifecycleRecorder : public Base {
 public:
  static LifecycleRecorder* create(Trace* trace, const std::string& name) {
    auto* node = new LifecycleRecorder();
    node->_trace = trace;
    node->setName(name);
    node->init();
    node->autorelease();
    return node;
  }
  ~LifecycleRecorder() override { note("dies"); }

  void onEnter() override {
    Base::onEnter();
    note("enter");
  }
  void onEnterTransitionDidFinish() override {
    Base::onEnterTransitionDidFinish();
    note("finish");
  }
  void onExitTransitionDidStart() override {
    Base::onExitTransitionDidStart();
    note("exitStart");
  }
  void onExit() override {
    Base::onExit();
    note("exit");
  }
  void cleanup() override {
    Base::cleanup();
    note("cleanup");
  }

 private:
  void note(const char* what) {
    if (_trace) _trace->push_back(this->getName() + " " + what);
  }
  Trace* _trace = nullptr;
};

}  // namespace testing_support

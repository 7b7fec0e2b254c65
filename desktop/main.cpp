#include <cstdio>

int main() {
  std::puts("toyphone: host not built yet");
  return 0;
}

#pragma once

// The entry of a per-character table for a character id: 1 Cat, 2 Monkey, 3 Pirate, 4 Cow,
// 5 Fairy; every other id gets the Frog's.
template <class T>
const T& pickByCharacterId(int characterId, const T& cat, const T& monkey, const T& pirate,
                           const T& cow, const T& fairy, const T& frog) {
  switch (characterId) {
    case 1:
      return cat;
    case 2:
      return monkey;
    case 3:
      return pirate;
    case 4:
      return cow;
    case 5:
      return fairy;
    default:
      return frog;
  }
}

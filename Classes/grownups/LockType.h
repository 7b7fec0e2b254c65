#pragma once

// What the parental gate guards, and what it hands back to its opener: the lock type it was
// opened with when the grown-up passed it, LOCK_NONE when not. 4 and 5 name nothing.
enum LockType {
  LOCK_RATING = 1,
  LOCK_PARENTS_PAGE = 2,
  LOCK_SHELF = 3,
  LOCK_RATE_REVIEW = 6,
  LOCK_RATE_FEEDBACK = 7,
  LOCK_CHANGE_LANGUAGE = 8,
  LOCK_NONE = 9,
};

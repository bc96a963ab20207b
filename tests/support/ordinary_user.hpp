// Permission cases need an ordinary user: root reads, writes and removes
// whatever the modes say. A test of such a case starts with
//
//     if (rerun_as_ordinary_user()) return;
//
// Run as root (CI runs every test as root), the call runs this very test again
// in a copy of the test binary that any user can reach, under
// `setpriv --reuid=65534 --regid=65534 --clear-groups`, takes that run's
// result as the test's own, and returns true. Run as an ordinary user it
// returns false and the test goes on in place.
#pragma once

namespace pelmora::testing {

bool rerun_as_ordinary_user();

}  // namespace pelmora::testing

#pragma once

// Boost's multiprecision numbers, without the standard stream objects. Its
// cpp_int.hpp includes <iostream>, and with this C++ library every file that
// includes <iostream> makes the program construct the standard streams, and
// with them the classic locale and all of its facets, when it starts: some
// 300 kB of the library's code touched at every start for streams the
// program never writes to. The stream classes stay declared; a file that
// includes <iostream> itself still gets it whole.

#include <istream>
#include <ostream>

#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
#define _GLIBCXX_IOSTREAM 1
#define FAIRLARK_IOSTREAM_HELD 1
#endif

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#ifdef FAIRLARK_IOSTREAM_HELD
#undef _GLIBCXX_IOSTREAM
#undef FAIRLARK_IOSTREAM_HELD
#endif

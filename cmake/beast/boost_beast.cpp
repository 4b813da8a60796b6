// Boost.Beast's compiled part (its parsers, field and status tables, error categories), built
// once here rather than inline in every unit that includes one of its headers
// (BOOST_BEAST_SEPARATE_COMPILATION, which brindlex_beast gives its users).
#include <boost/beast/src.hpp>

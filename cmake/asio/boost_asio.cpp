// Boost.Asio's compiled part, built once here rather than inline in every unit that includes
// one of its headers (BOOST_ASIO_SEPARATE_COMPILATION, which brindlex_asio gives its users).
#include <boost/asio/impl/src.hpp>

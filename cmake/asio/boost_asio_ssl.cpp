// Boost.Asio's TLS part, compiled once here (see boost_asio.cpp).
#include <boost/asio/ssl/impl/src.hpp>

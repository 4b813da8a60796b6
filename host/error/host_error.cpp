/*
 * Turns an error and its further faults into printable lines, putting each newline before a
 * further fault so that the text ends without one.
 */
#include "host/error/host_error.hpp"

namespace brindlex::host {

namespace {

void appendLine(std::string& out, const HostError& error) {
  out += "error: ";
  if (!error.where.empty()) {
    out += error.where;
    out += ": ";
  }
  out += error.message;
}

}  // namespace

std::string errorLines(const HostError& error) {
  std::string out;
  appendLine(out, error);
  for (const HostError& further : error.more) {
    out += '\n';
    appendLine(out, further);
  }
  return out;
}

}  // namespace brindlex::host

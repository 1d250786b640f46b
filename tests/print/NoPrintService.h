// The unit tests talk to no print service: the print system is pointed at a socket that does not
// exist before anything asks it, whatever runs on the machine.
#pragma once

namespace print_test {

// The socket path used; the same for the whole test program.
const char* AbsentPrintService();

}  // namespace print_test

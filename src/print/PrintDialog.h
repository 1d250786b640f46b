// The print dialog: the program's own modal dialog in the book's style, owned by the request's
// window. It lists the printers with the requested one chosen, offers landscape and portrait,
// and ends with Print (Enter) or Cancel (Escape).
#pragma once

#include "platform/PrintSpool.h"

// Shows the dialog preset to the request's printer and orientation. On Print the request holds
// the printer and orientation chosen and the result is true; on Cancel, or when there is no
// printer to choose, the request is left as it was and the result is false.
bool RunPrintDialog(platform::PrintRequest& request);

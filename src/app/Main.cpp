// The program's entry point.
#include "app/StartUp.h"

int main() { return WinMain(); }

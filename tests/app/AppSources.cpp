// tov-game's own sources are built into the executable alone; the parts these tests call directly
// are compiled into the test program here.
#include "app/CommandLine.cpp"
#include "app/DataFolder.cpp"
#include "app/Quoted.cpp"

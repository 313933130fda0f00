// The program's one wiring point. Lower layers reach higher ones only
// through hooks (DiskChanger's maker, the progress dialog's archive
// operation, AppServices ...); these functions install every one of them,
// once per process, at start-up. No hook is installed by a static
// initialiser: what a process runs with is what its start-up calls here.
#pragma once

// What a process without windows needs to run archive jobs: the runners and
// the writer's disk hand-over; qmxdrive calls this. A test installs the
// pieces it needs itself (InstallDiskSpanning, CZipRunner::Install ...)
// inside a GlobalStateTest, which takes them away again after the test.
void InstallEngineServices();

// Everything the program installs at start-up; the engine's services first.
void InstallProgramServices();

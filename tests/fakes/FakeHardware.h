/*
 * Bundles one fake of each platform service as plain members, so a test can script and inspect
 * them directly, and services() hands the code under test a Platform::Services of pointers to
 * those same members. The pointers stay valid only while this object lives, so it must outlive
 * every Services value taken from it.
 */
#pragma once

#include "fakes/FakeDevices.h"
#include "fakes/FakeDrives.h"
#include "fakes/FakeMemory.h"
#include "fakes/FakeOperatingSystem.h"
#include "fakes/FakePhysicalMemory.h"
#include "fakes/FakeProcessRunner.h"
#include "fakes/FakeProcessor.h"
#include "platform/Platform.h"

// The fake services the hardware reports read, and the service set that hands them out.
struct FakeHardware {
    FakeProcessor processor;
    FakeOperatingSystem system;
    FakeMemory memory;
    FakeDrives drives;
    FakeDevices devices;
    FakePhysicalMemory physicalMemory;
    FakeProcessRunner runner;

    Platform::Services services()
    {
        Platform::Services s;
        s.processor = &processor;
        s.operatingSystem = &system;
        s.memory = &memory;
        s.drives = &drives;
        s.devices = &devices;
        s.physicalMemory = &physicalMemory;
        s.processRunner = &runner;
        return s;
    }
};

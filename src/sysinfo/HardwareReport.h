#pragma once

#include "base/AnsiText.h"
#include "platform/Memory.h"
#include "platform/Platform.h"

#include <string_view>
#include <vector>

// The reports of the hardware information window, one per button, as the lines its text box shows. A service
// that is missing counts as a query that failed.
namespace HardwareReport {

using Lines = std::vector<AnsiString>;

Lines motherboard(const Platform::Services &services);    // "主板信息": the five BIOS texts
Lines cpuSignature(const Platform::Services &services);   // "CPU信息": the signature registers and vendor
Lines cpuFeatures(const Platform::Services &services);    // "CPU信息2"
Lines cpuType(const Platform::Services &services);        // "CPU类型"
Lines systemType(const Platform::Services &services);     // "操作系统"
Lines displayAdapter(const Platform::Services &services); // "显卡类型"
Lines refreshRate(const Platform::Services &services);    // "刷新频率"
Lines diskInfo(const Platform::Services &services);       // "硬盘信息"
Lines diskSerial(const Platform::Services &services);     // "硬盘序号"
Lines overall(const Platform::Services &services);        // "整体信息"

// "CPU速度": the clock in general notation (at most 15 significant digits) with the locale's decimal point.
Lines cpuSpeed(const Platform::Services &services, std::string_view decimalPoint);
AnsiString cpuSpeedLine(double megahertz, std::string_view decimalPoint);

// "内存情况"
Lines memoryStatus(const Platform::MemoryStatus &status);

} // namespace HardwareReport

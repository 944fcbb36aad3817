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

Lines Motherboard(const Platform::Services &services);    // "主板信息": the five BIOS texts
Lines CpuMessage(const Platform::Services &services);     // "CPU信息": the signature registers and vendor
Lines CpuFeatures(const Platform::Services &services);    // "CPU信息2"
Lines CpuType(const Platform::Services &services);        // "CPU类型"
Lines SystemType(const Platform::Services &services);     // "操作系统"
Lines DisplayAdapter(const Platform::Services &services); // "显卡类型"
Lines RefreshRate(const Platform::Services &services);    // "刷新频率"
Lines DiskInfo(const Platform::Services &services);       // "硬盘信息"
Lines DiskSerial(const Platform::Services &services);     // "硬盘序号"
Lines Overall(const Platform::Services &services);        // "整体信息"

// "CPU速度": the clock in general notation (at most 15 significant digits) with the locale's decimal point.
Lines CpuSpeed(const Platform::Services &services, std::string_view decimalPoint);
AnsiString CpuSpeedLine(double megahertz, std::string_view decimalPoint);

// "内存情况"
Lines MemoryStatus(const Platform::MemoryStatus &status);

} // namespace HardwareReport

// System information: the disk's identify block and the BIOS strings of any ROM image.
#include "sysinfo/BiosReader.h"
#include "sysinfo/HardwareProbes.h"
#include "FuzzInput.h"

#include <algorithm>
#include <memory>

// Feeds the same input to two decoders: its first bytes as a disk identify block, then its first
// four bytes as a ROM address with the rest as the ROM image.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The block starts value-initialised, so a short input leaves its tail zero and a long one is
    // cut to the block's size.
    Platform::IdentifyBlock block{};
    std::copy_n(data, std::min(size, block.size()), block.begin());
    (void)HardwareProbes::decodeIdentifyBlock(block);
    (void)HardwareProbes::diskSerialFromBlock(block);

    // Inputs shorter than the four address bytes only reach the identify-block decoders.
    if (size < 4)
        return 0;
    FuzzInput input(data, size);
    const auto address = static_cast<std::uint32_t>(input.takeInt());
    // The ROM image is zero-filled before the input is copied in, so bytes past the input read as
    // zero.
    auto image = std::make_unique<BiosReader::RomImage>();
    image->fill(0);
    const std::string_view rest = input.rest();
    std::copy_n(rest.begin(), std::min(rest.size(), image->size()), image->begin());
    (void)BiosReader::biosTextAt(*image, address);
    return 0;
}

#include "libs/renderer/system/gpus/PciNames.h"

#include <csetjmp>

#include <pci/pci.h>

#include "libs/base/DynamicLibrary.h"
#include "libs/base/FileRead.h"

namespace renderer {

namespace {

// Far above pci.ids (1.4 MiB in 2026); past it the file is not one.
constexpr std::size_t kLargestIdFile = 64 << 20;

struct LibPci {
    base::DynamicLibrary library{"libpci.so.3"};
    decltype(&::pci_alloc) alloc = library.Function<decltype(alloc)>("pci_alloc");
    decltype(&::pci_cleanup) cleanup = library.Function<decltype(cleanup)>("pci_cleanup");
    decltype(&::pci_set_name_list_path) setNameListPath =
        library.Function<decltype(setNameListPath)>("pci_set_name_list_path");
    decltype(&::pci_lookup_name) lookupName = library.Function<decltype(lookupName)>("pci_lookup_name");

    bool IsUsable() const { return alloc && cleanup && setNameListPath && lookupName; }
};

// libpci's error callback must not return, and its default one ends the
// process: a damaged database would close the settings program. Ours jumps
// back to the lookup, which then reports no name.
thread_local std::jmp_buf* t_onError = nullptr;

[[noreturn]] void OnPciError(char*, ...)
{
    std::longjmp(*t_onError, 1);
}
void OnPciMessage(char*, ...) {}

// Only C frames lie between the setjmp here and the longjmp above.
const char* GuardedLookup(const LibPci& pci, pci_access* access, char* buffer, int size, int flags,
                          std::uint32_t vendorId, std::uint32_t deviceId)
{
    std::jmp_buf onError;
    if (setjmp(onError) != 0) {
        t_onError = nullptr;
        return nullptr;
    }
    t_onError = &onError;
    const char* name =
        pci.lookupName(access, buffer, size, flags, static_cast<int>(vendorId), static_cast<int>(deviceId));
    t_onError = nullptr;
    return name;
}

}  // namespace

std::string LookupPciName(const std::string& pciIdsPath, std::uint32_t vendorId, std::uint32_t deviceId)
{
    // libpci opens and reads the file itself, to its end: a FIFO, a device
    // or a huge file in its place would hold the program.
    if (!base::IsReadableFile(pciIdsPath.c_str(), kLargestIdFile)) return {};
    LibPci pci;
    if (!pci.IsUsable()) return {};
    pci_access* access = pci.alloc();
    if (!access) return {};
    access->error = OnPciError;
    // pci_init, which is not needed for names and would scan the bus, is
    // where libpci would fill these in.
    access->warning = OnPciMessage;
    access->debug = OnPciMessage;
    std::string path = pciIdsPath;
    pci.setNameListPath(access, path.data(), 0);

    // No udev hardware database: the id file is the one source, so that what
    // is asked is what is answered.
    const int local = PCI_LOOKUP_NO_HWDB;
    char buffer[256];
    std::string name;
    if (GuardedLookup(pci, access, buffer, sizeof buffer, local | PCI_LOOKUP_VENDOR | PCI_LOOKUP_NO_NUMBERS,
                      vendorId, 0)) {
        if (const char* full = GuardedLookup(pci, access, buffer, sizeof buffer,
                                             local | PCI_LOOKUP_VENDOR | PCI_LOOKUP_DEVICE, vendorId, deviceId))
            name = full;
    }
    pci.cleanup(access);
    return name;
}

}  // namespace renderer

#include "tools/profiles/RendererLibrary.h"

#include <dlfcn.h>

#include <filesystem>

RendererLibrary::~RendererLibrary()
{
    if (m_descriptor != nullptr) m_descriptor->Release();
    if (m_module != nullptr) dlclose(m_module);
}

IRendererDescriptor* RendererLibrary::Open(const std::string& path)
{
    // Made absolute: the loader would search its own folders for a bare
    // name, and a renderer finds its helpers beside the path it was loaded
    // by, which must not depend on the current directory.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    m_module = dlopen((error ? path : absolute.string()).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_module == nullptr) {
        m_error = std::string("Error loading D3D.dll: ") + dlerror();
        return nullptr;
    }
    const auto create = reinterpret_cast<CreateRendererDescriptorFn>(dlsym(m_module, "CreateRendererDescriptor"));
    if (create == nullptr) {
        m_error = "CRD function not found in D3D.dll: no export CreateRendererDescriptor";
        return nullptr;
    }
    m_descriptor = create();
    if (m_descriptor == nullptr) m_error = "Error creating renderer descriptor";
    return m_descriptor;
}

DescribeRendererGpusFn RendererLibrary::GpuDescriber() const
{
    if (m_module == nullptr || m_descriptor == nullptr) return nullptr;
    return reinterpret_cast<DescribeRendererGpusFn>(dlsym(m_module, "DescribeRendererGpus"));
}

std::string InstalledRenderer()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / "D3D.dll").string();
}

// Recognising a machine without a graphics processor: no render node, or a
// GL renderer that rasterises on the CPU.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/gpu_detection.hpp"
#include "support/temp_dir.hpp"

namespace pelmora::platform {
namespace {

TEST(GpuDetection, TellsSoftwareRenderersFromHardwareOnes) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", true},  // zink over lavapipe
        {"D3D12 (Microsoft Basic Render Driver)", true},                               // WARP under WSL
        {"LLVMPIPE (LLVM 17.0.0, 128 bits)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},  // LLVM is its compiler
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"D3D12 (NVIDIA GeForce RTX 3060)", false},
        {"virgl (Intel(R) UHD Graphics 630 (CFL GT2))", false},  // drawn by the host's GPU
        {"", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.renderer);
        EXPECT_EQ(is_software_renderer(row.renderer), row.software);
    }
}

TEST(GpuDetection, FindsARenderNodeOnlyWhereOneIsListed) {
    testing::TempDir dri;
    EXPECT_FALSE(has_render_node(dri.path()));  // empty
    std::ofstream(dri.path() / "card0").put('\0');
    EXPECT_FALSE(has_render_node(dri.path()));  // a display controller alone draws nothing
    std::ofstream(dri.path() / "renderD128").put('\0');
    EXPECT_TRUE(has_render_node(dri.path()));
    EXPECT_FALSE(has_render_node(dri.path() / "missing"));
}

}  // namespace
}  // namespace pelmora::platform

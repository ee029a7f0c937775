/*
 * Checks whether a renderer's name tells of a software rasterizer, and whether a name remembered
 * with its date still favours software on a given day. Both tests walk a table of cases; most of
 * the remembered ones are written by text() and read back by parse(), so the two must agree.
 */
#include "host/window/SceneGraphChoice.h"
#include "support/Testing.h"

namespace jorvex::host {
namespace {

TEST(SceneGraphChoice, KnowsTheRasterizersByTheirNames)
{
    // One word cannot decide: the Radeon name holds "LLVM" and the D3D12 one "Microsoft", yet both
    // are hardware.
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer (swrast)", true},
        {"Microsoft Basic Render Driver", true},
        {"WARP", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Microsoft Corporation - D3D12 (Intel(R) UHD Graphics 620)", false},
        {"", false},
    };
    for (const auto& [renderer, software] : cases)
        EXPECT_EQ(isSoftwareRasterizer(renderer), software) << renderer;
}

TEST(SceneGraphChoice, TrustsARasterizerSeenWithinAWeek)
{
    // A fixed day keeps the edges off the clock: six days back counts, seven does not, and neither
    // does tomorrow.
    const QDate today(2026, 3, 10);
    const struct {
        QByteArray memory;
        bool software;
    } cases[] = {
        {SeenRenderer{"llvmpipe (LLVM 15.0.6, 256 bits)", today}.text(), true},
        {SeenRenderer{"llvmpipe", today.addDays(-6)}.text(), true},
        // A week on, a start with OpenGL learns again whether a graphics card has come.
        {SeenRenderer{"llvmpipe", today.addDays(-7)}.text(), false},
        {SeenRenderer{"llvmpipe", today.addDays(1)}.text(), false},
        {SeenRenderer{"NVIDIA GeForce RTX 3060/PCIe/SSE2", today}.text(), false},
        {"llvmpipe\n", false},
        {"", false},
    };
    for (const auto& [memory, software] : cases)
        EXPECT_EQ(SeenRenderer::parse(memory).favoursSoftware(today), software) << memory.constData();
}

} // namespace
} // namespace jorvex::host

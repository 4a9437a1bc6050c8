// Packs rasterised sprites into one atlas picture and its manifest.
//
//   atlas_packer <list file> <output prefix> [--packed]
//
// Each list line is TAB-separated: name, png path, pivotX, pivotY, pixelsPerUnit. The tool writes
// <prefix>.png and <prefix>.atlas, whose lines are TAB-separated:
//   name x y width height pivotX pivotY pixelsPerUnit
// in pixels from the top left of the atlas, pivot normalized from the bottom left of the sprite.
// With --packed it also writes <prefix>.lz4, the same pixels LZ4-packed, which the game reads
// ten times faster than the PNG: "RGBA", the width and height as 32-bit little-endian numbers,
// then one LZ4 block.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <lz4hc.h>

namespace {

// Every sprite's edge pixels are repeated this far out, so that filtering at the edge of a sprite
// never picks up its neighbour.
constexpr int PADDING = 2;
// The largest texture many phones take.
constexpr int MAX_SIDE = 2048;

struct Entry {
    std::string name;
    std::string path;
    std::string pivotX, pivotY, pixelsPerUnit;  // copied through as written
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;  // RGBA
    int x = 0, y = 0;                   // placement of the picture itself, padding excluded
};

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

bool ReadList(const std::string& listPath, std::vector<Entry>& entries) {
    std::ifstream list(listPath);
    if (!list) {
        std::cerr << "atlas_packer: cannot read " << listPath << "\n";
        return false;
    }
    int lineNumber = 0;
    for (std::string line; std::getline(list, line);) {
        ++lineNumber;
        if (line.empty()) continue;
        std::vector<std::string> fields = SplitTabs(line);
        if (fields.size() != 5) {
            std::cerr << listPath << ":" << lineNumber << ": expected 5 TAB-separated fields\n";
            return false;
        }
        Entry entry;
        entry.name = fields[0];
        entry.path = fields[1];
        entry.pivotX = fields[2];
        entry.pivotY = fields[3];
        entry.pixelsPerUnit = fields[4];
        for (const Entry& other : entries) {
            if (other.name == entry.name) {
                std::cerr << listPath << ":" << lineNumber << ": sprite " << entry.name << " listed twice\n";
                return false;
            }
        }
        entries.push_back(std::move(entry));
    }
    if (entries.empty()) {
        std::cerr << "atlas_packer: " << listPath << " lists no sprite\n";
        return false;
    }
    return true;
}

bool LoadPictures(std::vector<Entry>& entries) {
    for (Entry& entry : entries) {
        int channels = 0;
        unsigned char* data = stbi_load(entry.path.c_str(), &entry.width, &entry.height, &channels, 4);
        if (!data) {
            std::cerr << "atlas_packer: cannot load " << entry.path << ": " << stbi_failure_reason() << "\n";
            return false;
        }
        entry.pixels.assign(data, data + size_t(entry.width) * size_t(entry.height) * 4);
        stbi_image_free(data);
    }
    return true;
}

// Packs into the given width with unbounded height; returns the height used, or -1 if a sprite
// is wider than the atlas.
int PackInto(int width, std::vector<Entry>& entries) {
    std::vector<stbrp_rect> rects(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        rects[i].id = int(i);
        rects[i].w = entries[i].width + 2 * PADDING;
        rects[i].h = entries[i].height + 2 * PADDING;
        if (rects[i].w > width) return -1;
    }
    std::vector<stbrp_node> nodes(static_cast<size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width, MAX_SIDE * 4, nodes.data(), int(nodes.size()));
    if (!stbrp_pack_rects(&context, rects.data(), int(rects.size()))) return -1;
    int used = 0;
    for (const stbrp_rect& rect : rects) {
        Entry& entry = entries[size_t(rect.id)];
        entry.x = rect.x + PADDING;
        entry.y = rect.y + PADDING;
        used = std::max(used, rect.y + rect.h);
    }
    return used;
}

// Tries every width (in steps of 4) from the widest sprite's up and keeps the smallest atlas that
// fits within MAX_SIDE: the fewer pixels, the sooner the picture decodes.
bool Pack(std::vector<Entry>& entries, int& atlasWidth, int& atlasHeight) {
    long bestArea = -1;
    int bestWidth = 0;
    int widest = 0;
    for (const Entry& entry : entries) widest = std::max(widest, entry.width + 2 * PADDING);
    for (int width = (widest + 3) / 4 * 4; width <= MAX_SIDE; width += 4) {
        int height = PackInto(width, entries);
        if (height < 0 || height > MAX_SIDE) continue;
        height = (height + 3) / 4 * 4;
        long area = long(width) * height;
        if (bestArea < 0 || area < bestArea) {
            bestArea = area;
            bestWidth = width;
            atlasHeight = height;
        }
    }
    if (bestArea < 0) {
        std::cerr << "atlas_packer: the sprites do not fit in " << MAX_SIDE << " x " << MAX_SIDE
                  << ": move some to another atlas\n";
        return false;
    }
    atlasWidth = bestWidth;
    PackInto(atlasWidth, entries);
    return true;
}

void Blit(const Entry& entry, std::vector<unsigned char>& atlas, int atlasWidth) {
    for (int dy = -PADDING; dy < entry.height + PADDING; ++dy) {
        int sy = std::clamp(dy, 0, entry.height - 1);
        for (int dx = -PADDING; dx < entry.width + PADDING; ++dx) {
            int sx = std::clamp(dx, 0, entry.width - 1);
            const unsigned char* from = &entry.pixels[(size_t(sy) * size_t(entry.width) + size_t(sx)) * 4];
            unsigned char* to = &atlas[(size_t(entry.y + dy) * size_t(atlasWidth) + size_t(entry.x + dx)) * 4];
            std::memcpy(to, from, 4);
        }
    }
}

// Written beside the target and renamed, so an interrupted bake never leaves half a file.
bool WritePacked(const std::vector<unsigned char>& atlas, int width, int height, const std::string& path) {
    std::vector<char> file(12 + size_t(LZ4_compressBound(int(atlas.size()))));
    std::memcpy(file.data(), "RGBA", 4);
    for (int i = 0; i < 4; ++i) {
        file[size_t(4 + i)] = char((unsigned(width) >> (8 * i)) & 0xFF);
        file[size_t(8 + i)] = char((unsigned(height) >> (8 * i)) & 0xFF);
    }
    const int n = LZ4_compress_HC(reinterpret_cast<const char*>(atlas.data()), file.data() + 12, int(atlas.size()),
                                  int(file.size() - 12), LZ4HC_CLEVEL_DEFAULT);
    bool written = false;
    if (n > 0) {
        std::ofstream out(path + ".tmp", std::ios::binary);
        written = bool(out.write(file.data(), std::streamsize(12 + n)));
    }
    if (!written || std::rename((path + ".tmp").c_str(), path.c_str()) != 0) {
        std::cerr << "atlas_packer: cannot write " << path << "\n";
        return false;
    }
    return true;
}

bool WriteOutputs(const std::vector<Entry>& entries, int atlasWidth, int atlasHeight, const std::string& prefix, bool packed) {
    std::vector<unsigned char> atlas(size_t(atlasWidth) * size_t(atlasHeight) * 4, 0);
    for (const Entry& entry : entries) Blit(entry, atlas, atlasWidth);
    if (packed && !WritePacked(atlas, atlasWidth, atlasHeight, prefix + ".lz4")) return false;

    // Written beside the target and renamed, so an interrupted bake never leaves half a file.
    const std::string pngPath = prefix + ".png";
    if (!stbi_write_png((pngPath + ".tmp").c_str(), atlasWidth, atlasHeight, 4, atlas.data(), atlasWidth * 4) ||
        std::rename((pngPath + ".tmp").c_str(), pngPath.c_str()) != 0) {
        std::cerr << "atlas_packer: cannot write " << pngPath << "\n";
        return false;
    }
    const std::string manifestPath = prefix + ".atlas";
    {
        std::ofstream manifest(manifestPath + ".tmp");
        for (const Entry& entry : entries) {
            manifest << entry.name << '\t' << entry.x << '\t' << entry.y << '\t' << entry.width << '\t' << entry.height
                     << '\t' << entry.pivotX << '\t' << entry.pivotY << '\t' << entry.pixelsPerUnit << '\n';
        }
        if (!manifest) {
            std::cerr << "atlas_packer: cannot write " << manifestPath << "\n";
            return false;
        }
    }
    if (std::rename((manifestPath + ".tmp").c_str(), manifestPath.c_str()) != 0) {
        std::cerr << "atlas_packer: cannot write " << manifestPath << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool packed = argc == 4 && std::strcmp(argv[3], "--packed") == 0;
    if (argc != 3 && !packed) {
        std::cerr << "usage: atlas_packer <list file> <output prefix> [--packed]\n";
        return 2;
    }
    std::vector<Entry> entries;
    int width = 0, height = 0;
    if (!ReadList(argv[1], entries) || !LoadPictures(entries) || !Pack(entries, width, height) ||
        !WriteOutputs(entries, width, height, argv[2], packed))
        return 1;
    std::cout << argv[2] << ": " << entries.size() << " sprites, " << width << " x " << height << "\n";
    return 0;
}

import QtQuick

// An inbox row that is still loading.
ShimmerLoading {
    id: row

    implicitHeight: 78

    SkeletonBox { shimmer: row; x: 16; y: 12; width: 54; height: 54 }
    SkeletonBox { shimmer: row; x: 82; y: 20; width: Math.min(120, row.width - x - 64); height: 16 }
    SkeletonBox { shimmer: row; x: 82; y: 44; width: Math.min(200, row.width - x - 64); height: 14 }
    SkeletonBox { shimmer: row; x: row.width - 56; y: 33; width: 40; height: 12 }
}

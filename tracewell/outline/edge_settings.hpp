#pragma once
// How edge paths are found: the edge feature and costs of OpenCV's intelligent scissors, and how
// much of the picture a path may use. The defaults were chosen on generated pictures of textured
// objects with known outlines (bench/outline_quality), see the README's figures.

namespace tracewell {

struct EdgeSettings {
    // The edge feature: Canny's edges (on colour), or the zero crossings of the Laplacian (on grey).
    bool canny = true;
    // Zero crossings only count where the gradient is at least this strong (0: everywhere).
    float zeroCrossingMinGradient = 8;
    // Canny's two thresholds on the region's gradient; edges weaker than these cost as much as
    // flat picture.
    double cannyLow = 32;
    double cannyHigh = 100;
    // Share of each cost in a step: off an edge, across the gradient's direction, weak gradient.
    float weightNonEdge = 0.43f;
    float weightDirection = 0.43f;
    float weightMagnitude = 0.14f;
    // Gradients at least this strong all cost nothing, so one high-contrast patch does not make
    // every other edge look weak (0: no limit).
    float gradientLimit = 0;
    // Around the rectangle of two anchors a path may stray this share of their distance, and at
    // least minMargin pixels.
    double marginShare = 0.25;
    int minMargin = 8;
    // A path longer than this many times the straight distance went round something else: the
    // straight edge is kept instead.
    double maxDetour = 3.0;
};

}  // namespace tracewell

#pragma once

#include "bake/core/Job.h"

// Each step adds the jobs that make one kind of resource.
namespace bake {

void addPictureJobs(Plan& plan);

// Writes every frame of `sources` into `folder`, in each language where they differ.
void previewPictures(const Path& assets, const std::vector<Path>& sources, const Path& folder, double scale);

void addFontJobs(Plan& plan);

void addParticleJobs(Plan& plan);

// The string files, and each rabbit's letters and talks.
void addWordJobs(Plan& plan);

void addSoundJobs(Plan& plan);

void addSkeletonJobs(Plan& plan);

} // namespace bake

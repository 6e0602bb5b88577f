# Played in the renderer (offscreen without a display): a job's first steps, and a screenshot of
# the bench view after placing. Runs in the build folder, so the picture lands there.
# The desktop's clock stands still, so the screenshots match their references.
clock 2026-05-04 10:30
click TapToPlayObj
invoke GameManager.GeneratePC
aim GameManager.EmptyPC
click GameManager.Interactor
wait 1
aim GameManager.PcPickDropPos/#0
click GameManager.Interactor
wait 2
expect-global PcPick 2
screenshot bench_view.png

# Played in the renderer from the title: the title in German and in Spanish, the language
# changed while it shows.
clock 2026-05-04 10:30
language de
wait 2.5
expect-text-id Next title.start_click
screenshot de_title.png
language es
frames 2
expect-text-id Next title.start_click
screenshot es_title.png

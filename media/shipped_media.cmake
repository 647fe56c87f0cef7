# The files of media/ that ship: the install and the page take these and nothing else, so a
# stray file in the folder (a screenshot, an editor's backup) never reaches a user.
set(ORBITAL_SHIPPED_POINT_FILES
  orbital_1s.dat orbital_2s.dat orbital_2p_z.dat orbital_3p_x.dat orbital_3d_z2.dat
  orbital_3d_xy.dat orbital_4f_z3.dat orbital_sp.dat orbital_sp2.dat orbital_sp3.dat)
set(ORBITAL_SHIPPED_EFFECTS Kelvorn.fx)
# orbital-render's own, which the page has no use for.
set(ORBITAL_SHIPPED_RENDER_EFFECTS surface.fx)
set(ORBITAL_SHIPPED_EXAMPLE_EFFECTS
  examples/distance_sprites.fx examples/soft_sprites.fx examples/spin_trails.fx)

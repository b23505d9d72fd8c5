(load "/zpr/cogo/cogo")

# (sources added as this part lands)

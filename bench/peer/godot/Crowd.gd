# The pursuers' neighbours for their separation steering, found through a grid of cells laid out
# once a frame: Godot 3.2 has no crowd avoidance of its own.
extends Reference

const CELL = 1.5
const REACH = 1.2  # pursuers nearer than this push each other apart

var cells = {}


func lay_out(members):
	cells.clear()
	for member in members:
		var key = cell_of(member.translation)
		if cells.has(key):
			cells[key].append(member)
		else:
			cells[key] = [member]


func cell_of(point):
	return Vector2(floor(point.x / CELL), floor(point.z / CELL))


# Away from the neighbours within reach, stronger the nearer they are; about 1 at most per neighbour.
func separation(member):
	var push = Vector3()
	var centre = cell_of(member.translation)
	for dx in [-1, 0, 1]:
		for dz in [-1, 0, 1]:
			var key = centre + Vector2(dx, dz)
			if not cells.has(key):
				continue
			for other in cells[key]:
				if other == member:
					continue
				var away = member.translation - other.translation
				away.y = 0.0
				var distance = away.length()
				if distance > 0.0001 and distance < REACH:
					push += away / distance * (REACH - distance) / REACH
	return push

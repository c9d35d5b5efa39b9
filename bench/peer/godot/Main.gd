# The pursuit stress scenario, written for Godot 3: a street with a navigation mesh, a truck that
# drives along it at 8 units a second, and a crowd of pursuers placed ahead of it on the grid that
# `horde bench --scenario pursuers-N` uses. Each pursuer is a body with animated limbs and hit boxes
# that re-aims at the truck once a second over the mesh and steers round its neighbours; physics
# steps every 0.02 s (project.godot). After a warm-up it prints the cost of each frame (median, p99,
# max) and quits. Arguments after the engine's own: --pursuers=N --frames=N --warmup=N.
extends Spatial

const Pursuer = preload("res://Pursuer.gd")
const Crowd = preload("res://Crowd.gd")

const STREET_START = -30.0
const STREET_END = 1200.0
const ROAD_HALF_WIDTH = 5.0
const STREET_HALF_WIDTH = 9.0  # the road and a pavement on each side
const TRUCK_SPEED = 8.0
# The placement grid: columns across the street, rows ahead of the truck.
const COLUMNS = 15
const SPACING = 1.2
const FIRST_ROW = 15.0

var pursuers = 300
var frames = 600
var warmup = 60

var truck
var crowd
var members = []
var last_frame = 0
var costs = []


func _ready():
	read_arguments()
	var navigation = build_street()
	truck = build_truck()
	crowd = Crowd.new()
	var run = Pursuer.run_animation()
	var cube = CubeMesh.new()
	cube.size = Vector3.ONE
	for i in range(pursuers):
		var pursuer = Pursuer.new()
		pursuer.build(run, cube)
		pursuer.translation = Vector3(-SPACING * (COLUMNS - 1) / 2.0 + SPACING * (i % COLUMNS), 0.0, FIRST_ROW + SPACING * (i / COLUMNS))
		pursuer.speed = 4.0
		pursuer.navigation = navigation
		pursuer.truck = truck
		pursuer.crowd = crowd
		add_child(pursuer)
		members.append(pursuer)


func read_arguments():
	for argument in OS.get_cmdline_args():
		var parts = argument.split("=")
		if parts.size() != 2:
			continue
		if parts[0] == "--pursuers":
			pursuers = int(parts[1])
		elif parts[0] == "--frames":
			frames = int(parts[1])
		elif parts[0] == "--warmup":
			warmup = int(parts[1])


# The ground as a static body, and its navigation mesh: pavement, road, pavement.
func build_street():
	var ground = StaticBody.new()
	var box = BoxShape.new()
	box.extents = Vector3(STREET_HALF_WIDTH, 0.1, (STREET_END - STREET_START) / 2.0)
	var shape = CollisionShape.new()
	shape.shape = box
	shape.translation = Vector3(0.0, -0.1, (STREET_END + STREET_START) / 2.0)
	ground.add_child(shape)
	add_child(ground)

	var mesh = NavigationMesh.new()
	var vertices = PoolVector3Array()
	for x in [-STREET_HALF_WIDTH, -ROAD_HALF_WIDTH, ROAD_HALF_WIDTH, STREET_HALF_WIDTH]:
		vertices.append(Vector3(x, 0.0, STREET_START))
		vertices.append(Vector3(x, 0.0, STREET_END))
	mesh.vertices = vertices
	for strip in range(3):
		var a = strip * 2
		mesh.add_polygon(PoolIntArray([a, a + 1, a + 3, a + 2]))
	var navigation = Navigation.new()
	var instance = NavigationMeshInstance.new()
	instance.navmesh = mesh
	navigation.add_child(instance)
	add_child(navigation)
	return navigation


func build_truck():
	var body = KinematicBody.new()
	var box = BoxShape.new()
	box.extents = Vector3(1.1, 0.75, 2.6)
	var shape = CollisionShape.new()
	shape.shape = box
	shape.translation = Vector3(0.0, 0.75, 0.2)
	body.add_child(shape)
	add_child(body)
	return body


func _physics_process(delta):
	truck.translation.z += TRUCK_SPEED * delta


# Each frame starts here (the root's scripts run before its children's), so the time between two
# calls is the whole of one frame; the crowd's neighbour grid is laid out for the pursuers after it.
func _process(_delta):
	var now = OS.get_ticks_usec()
	if last_frame > 0:
		costs.append((now - last_frame) / 1000.0)
	last_frame = now
	crowd.lay_out(members)
	if costs.size() >= warmup + frames:
		report()
		get_tree().quit()


func report():
	var measured = costs.slice(warmup, costs.size() - 1)
	measured.sort()
	var n = measured.size()
	print("godot %s: %d pursuers, %d frames: median %.3f ms, p99 %.3f ms, max %.3f ms" % [
		Engine.get_version_info().string, pursuers, n, measured[n / 2], measured[int(ceil(n * 0.99)) - 1], measured[n - 1]])

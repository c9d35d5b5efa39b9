# One pursuer, shaped like the game's: a body with a capsule, twelve limbs that a looping run clip
# animates, a box mesh on each limb and six hit boxes. It runs after the truck over the navigation
# mesh, re-aiming once a second and, from the second aim on, one unit a second faster and its clip
# a tenth faster each time; it steers round its neighbours and stops short of its goal.
extends KinematicBody

const ACCELERATION = 12.0
const STOPPING_DISTANCE = 2.5
const CORNER_REACHED = 0.3
const ENEMY_LAYER = 8
const HIT_BOX_LAYER = 128
const RUN_LENGTH = 0.7
const RUN_KEYS = 5

# name, parent, rest position, mesh size, mesh offset, has a hit box
const LIMBS = [
	["Hips", "", Vector3(0, 0.95, 0), Vector3(0.34, 0.16, 0.2), Vector3(0, 0, 0), false],
	["Spine", "Hips", Vector3(0, 0.1, 0), Vector3(0.3, 0.2, 0.18), Vector3(0, 0.1, 0), true],
	["Chest", "Spine", Vector3(0, 0.2, 0), Vector3(0.4, 0.35, 0.22), Vector3(0, 0.17, 0), false],
	["Head", "Chest", Vector3(0, 0.45, 0), Vector3(0.22, 0.26, 0.24), Vector3(0, 0.12, 0), true],
	["LeftArm", "Chest", Vector3(-0.25, 0.3, 0), Vector3(0.12, 0.3, 0.12), Vector3(0, -0.15, 0), false],
	["LeftForearm", "LeftArm", Vector3(0, -0.3, 0), Vector3(0.1, 0.28, 0.1), Vector3(0, -0.14, 0), true],
	["RightArm", "Chest", Vector3(0.25, 0.3, 0), Vector3(0.12, 0.3, 0.12), Vector3(0, -0.15, 0), false],
	["RightForearm", "RightArm", Vector3(0, -0.3, 0), Vector3(0.1, 0.28, 0.1), Vector3(0, -0.14, 0), true],
	["LeftUpLeg", "Hips", Vector3(-0.1, -0.05, 0), Vector3(0.16, 0.44, 0.17), Vector3(0, -0.21, 0), false],
	["LeftLeg", "LeftUpLeg", Vector3(0, -0.42, 0), Vector3(0.13, 0.44, 0.13), Vector3(0, -0.21, 0), true],
	["RightUpLeg", "Hips", Vector3(0.1, -0.05, 0), Vector3(0.16, 0.44, 0.17), Vector3(0, -0.21, 0), false],
	["RightLeg", "RightUpLeg", Vector3(0, -0.42, 0), Vector3(0.13, 0.44, 0.13), Vector3(0, -0.21, 0), true],
]

var speed = 4.0
var navigation
var truck
var crowd

var velocity = Vector3()
var path = PoolVector3Array()
var corner = 0
var until_aim = 0.0
var aims = 0
var player


# The limbs' paths from the pursuer, by name.
static func limb_paths():
	var paths = {}
	for limb in LIMBS:
		paths[limb[0]] = limb[0] if limb[1] == "" else paths[limb[1]] + "/" + limb[0]
	return paths


# One run clip for every pursuer: each limb swings about its x axis, the arms against the legs.
static func run_animation():
	var animation = Animation.new()
	animation.length = RUN_LENGTH
	animation.loop = true
	var paths = limb_paths()
	for i in range(LIMBS.size()):
		var limb = LIMBS[i]
		var track = animation.add_track(Animation.TYPE_TRANSFORM)
		animation.track_set_path(track, paths[limb[0]])
		var swing = 35.0 if i % 2 == 0 else -35.0
		for k in range(RUN_KEYS):
			var time = RUN_LENGTH * k / (RUN_KEYS - 1)
			var angle = deg2rad(swing * sin(TAU * time / RUN_LENGTH))
			animation.transform_track_insert_key(track, time, limb[2], Quat(Vector3.RIGHT, angle), Vector3.ONE)
	return animation


func build(run, cube):
	collision_layer = ENEMY_LAYER
	collision_mask = 0
	var capsule = CapsuleShape.new()
	capsule.radius = 0.3
	capsule.height = 1.2
	var shape = CollisionShape.new()
	shape.shape = capsule
	shape.translation = Vector3(0, 0.9, 0)
	shape.rotation_degrees = Vector3(90, 0, 0)
	add_child(shape)

	var limbs = {}
	for limb in LIMBS:
		var bone = Spatial.new()
		bone.name = limb[0]
		bone.translation = limb[2]
		var mesh = MeshInstance.new()
		mesh.mesh = cube
		mesh.scale = limb[3]
		mesh.translation = limb[4]
		bone.add_child(mesh)
		if limb[5]:
			bone.add_child(hit_box(limb[3], limb[4]))
		(self if limb[1] == "" else limbs[limb[1]]).add_child(bone)
		limbs[limb[0]] = bone

	player = AnimationPlayer.new()
	add_child(player)
	player.root_node = NodePath("..")
	player.add_animation("Run", run)


func hit_box(size, offset):
	var area = Area.new()
	area.collision_layer = HIT_BOX_LAYER
	area.collision_mask = 0
	area.monitoring = false
	var box = BoxShape.new()
	box.extents = size / 2.0
	var shape = CollisionShape.new()
	shape.shape = box
	shape.translation = offset
	area.add_child(shape)
	return area


func _ready():
	player.play("Run")


func _process(delta):
	until_aim -= delta
	if until_aim <= 0.0:
		until_aim += 1.0
		aim()
	steer(delta)


func aim():
	if aims > 0:
		speed += 1.0
		player.playback_speed += 0.1
	aims += 1
	path = navigation.get_simple_path(translation, truck.translation)
	corner = 0


func steer(delta):
	var desired = Vector3()
	if not path.empty():
		while corner < path.size() - 1 and flat(path[corner] - translation).length() < CORNER_REACHED:
			corner += 1
		if flat(path[path.size() - 1] - translation).length() > STOPPING_DISTANCE:
			desired = flat(path[corner] - translation).normalized() * speed
	desired += crowd.separation(self) * speed
	velocity = velocity.move_toward(desired, ACCELERATION * delta)
	translation += velocity * delta
	if velocity.length_squared() > 0.01:
		rotation.y = atan2(velocity.x, velocity.z)


static func flat(v):
	return Vector3(v.x, 0.0, v.z)
